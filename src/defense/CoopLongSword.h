#pragma once
// The co-op scene's long sword on the network: each blade the summons lets fly is announced to every player with
// a fresh view id of the sender's, and every player, the sender included, makes one blade per call from its own
// long sword, as that sword faces and with its own damage. A call is taken from either player when its view id
// is the sender's and unused.
#include "defense/CoopCalls.h"
#include "platform/core/Behaviour.h"

class SkillLongSword;

namespace engine::net {
class NetworkView;
}

class CoopLongSword : public engine::Behaviour {
  public:
    // The scene view of the co-op scene's long sword.
    static constexpr int kViewId = 19;

    // Takes the calls on the sword's view and announces its blades; the scene does it as it builds the sword,
    // which stays inactive (and so never wakes) until its first summons.
    void Link();

  private:
    void ShotSwordRpc(int viewID);

    SkillLongSword* sword_ = nullptr;
    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
};
