#pragma once
// The arena fighter as the hero's projectiles and effect objects see it: its side, whether it is down, and
// the entry a hit takes on the attacker's client. The arena fighter implements it, so shots can hurt
// fighters without the hero depending on the arena.
#include <vector>

namespace engine {
class GameObject;
}

class ArenaHitTarget {
  public:
    virtual ~ArenaHitTarget() = default;

    virtual int FighterTeam() const = 0; // 1 red, 0 blue
    virtual bool FighterDead() const = 0;
    // On the attacker's client: send the hit to every copy of this fighter. attacker: the fighter (or the
    // object it owns) that dealt it; none for a hit without an attacker.
    virtual void get_HitPlayerPVP(int currentdamage, engine::GameObject* attacker) = 0;

    // Every arena fighter of this world that shots and effects may hurt, in the order they started.
    static std::vector<ArenaHitTarget*>& Listed();
    static bool IsListed(const ArenaHitTarget* target);
};
