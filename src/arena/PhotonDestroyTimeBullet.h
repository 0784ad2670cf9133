#pragma once
// A network object that its owner removes from every client after a time.
#include "platform/core/Behaviour.h"

class PhotonDestroyTimeBullet : public engine::Behaviour {
  public:
    // On the owner's copy only; another copy goes when the owner's removal reaches it.
    void DestroyTime(float time);

  private:
    void DestroyNetwork();
};
