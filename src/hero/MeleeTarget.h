#pragma once
// What the hero's melee scans reach on a live enemy: its damage entry and the statuses a weapon puts on
// it. The enemy component implements it; the hero's folder sits below the enemies', so it knows the
// enemy only through this.
class MeleeTarget {
  public:
    virtual ~MeleeTarget() = default;

    // A dead enemy is still listed while it fades; the scans pass it by.
    virtual bool Dead() const = 0;
    virtual void Hit_Player(int damage, int wayMove, bool isG, bool isSkill) = 0;
    virtual void Slow() = 0;
    virtual void Fire(int dmg) = 0;
    virtual void Ice() = 0;
    virtual void Sock() = 0;
};
