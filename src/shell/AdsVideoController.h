#pragma once
// The start-up object of the early scene: starts the Facebook SDK and Google Play Games (the login signs in
// through them), then keeps itself across scene loads and keeps the screen awake. A later copy starts the
// SDKs' checks again, as the first did, and then destroys its own object.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

class AdsVideoController : public engine::Behaviour {
  public:
    static thread_local engine::WeakRef<AdsVideoController> singleton;

    void Awake() override;

  private:
    static void InitCallback();
};
