#pragma once
// What the co-op match and its towers use of a co-op enemy copy: its wave set-up, its killed notice (with the
// place of death), its damage intake and its statuses. The co-op enemy implements it.
#include "platform/core/Vec.h"

#include <functional>

class CoopEnemy {
  public:
    using Killed = std::function<void(engine::Vector3 where)>;
    virtual ~CoopEnemy() = default;

    virtual void SetDataDefense(float hpMultiplier, float damageMultiplier, int wave) = 0;
    virtual void SubscribeKilled(Killed handler) = 0;
    virtual bool IsDead() const = 0;
    virtual void Hit_Player(int damage, int wayMove, bool isG, bool isSkill) = 0;
    // A slow, burn, freeze or stun holds it now (a new one would not take).
    virtual bool UnderStatus() const = 0;
    virtual void Slow() = 0;
    virtual void LightingHit(int damage) = 0;
};
