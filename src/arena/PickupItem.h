#pragma once
// Turns a touch into one agreed pickup on every client: the toucher's client asks once through the server, and
// the first request the server orders wins everywhere, whoever else touched in the same frame. Only a player's
// own fighter touches for it. A taken item does not come back.
#include "platform/core/Behaviour.h"

#include <set>

class PickupItem : public engine::Behaviour {
  public:
    float SecondsBeforeRespawn = 0.f;
    bool PickupOnTrigger = true;
    bool PickupIsMine = false;
    bool SentPickup = false;

    static std::set<const PickupItem*>& DisabledPickupItems();

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Pickup();

  private:
    void PunPickup(int sender);
};
