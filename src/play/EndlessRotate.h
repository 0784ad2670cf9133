#pragma once
// An object that turns clockwise for ever, once every 3 s.
#include "platform/core/Behaviour.h"

class EndlessRotate : public engine::Behaviour {
  public:
    static constexpr float kTurnTime = 3.f;

    void Start() override;
};
