#pragma once
// How an arena shot leaves its fighter, carried in its instantiation data so that every client's copy flies and
// looks the same: the force added once to its body and whether its look is mirrored. Data that does not fit
// (not two finite forces within kMaxForce and a flag) is logged and the copy stays where it was made.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/net/NetValue.h"

class ArenaShotLaunch : public engine::Behaviour {
  public:
    static constexpr float kMaxForce = 1000.f;

    engine::Vector2 force{};
    bool mirrored = false;

    static engine::net::NetArgs Data(engine::Vector2 force, bool mirrored);
    void Awake() override;
};
