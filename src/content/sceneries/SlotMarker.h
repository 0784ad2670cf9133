#pragma once
// The pad a castle's tower slot stands on: "slot_open" while the slot's tower shows, else "slot_locked" (dimmed,
// with a lock), so a player sees every slot the castle can open.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

namespace content {

class SlotMarker : public engine::Behaviour {
  public:
    engine::WeakRef<engine::GameObject> tower;

    void LateUpdate() override;
};

} // namespace content
