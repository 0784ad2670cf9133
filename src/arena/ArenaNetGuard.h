#pragma once
// What the other players may make on this client while the arena scene runs: their own fighter, once, and their
// fighter's shots and skill objects; room objects come from the master client. Anything else another client
// instantiates (a weapon box of its own, an enemy) is logged and never made.
#include "platform/core/Behaviour.h"

#include <set>
#include <string>

class ArenaNetGuard : public engine::Behaviour {
  public:
    static constexpr const char* kShotPrefix = "Arena/BulletPlayer/";

    void OnEnable() override;
    void OnDisable() override;
    bool Accepts(int ownerActor, const std::string& templateName);

  private:
    std::set<int> fighters_;
};
