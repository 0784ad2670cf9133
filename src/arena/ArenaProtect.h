#pragma once
// A base zone: the fighters of its own side (`_type`, a fighter team code) within 3 of it take no hits. It runs
// on every copy of every fighter on every client, so all agree without a message.
#include "platform/core/Behaviour.h"

class ArenaProtect : public engine::Behaviour {
  public:
    static constexpr float kReach = 3.f;
    int _type = 0;

    void Update() override;
};
