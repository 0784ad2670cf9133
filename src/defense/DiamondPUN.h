#pragma once
// The diamond a co-op kill may drop: every client's copy flies to its diamond counter; where the master's copy
// arrives, the master adds its value by the drop's wave to the shared pool and sends the new total.
#include "defense/CoopCalls.h"
#include "platform/core/Behaviour.h"

namespace engine::net {
class NetworkView;
}

class DiamondPUN : public engine::Behaviour {
  public:
    static constexpr float kFlySpeed = 8.f;
    static constexpr const char* kCounterTag = "pointDiamond";

    int countWave = 0;

    // Diamonds paid for a diamond dropped in wave index W.
    static int Value(int w);
    void SetViewID(int viewId);

    void Awake() override;
    void Start() override;

  private:
    void Arrived();
    engine::net::NetworkView* view_ = nullptr;
};
