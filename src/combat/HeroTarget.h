#pragma once
// The fighter as the enemies fight it: what their blows, shots, blasts, flames and deaths do to it. Each fighter
// component (single-player and co-op) implements it; the enemies, shots and blasts sit below the fighters'
// folders, so they know a fighter only through this. What a hit tells the attacker back (reflection, crit
// window, combo) is HitSource.
namespace engine {
class GameObject;
}

class HeroTarget {
  public:
    virtual ~HeroTarget() = default;

    // ATTACKER is the enemy whose blow, shot or blast it was, or null; the fighter's thorns answer it.
    virtual void getHit_Enemy(int damage, engine::GameObject* attacker) = 0;
    virtual void Slow() = 0;
    virtual void Fire() = 0;
    // A stunning blow: the fighter stands stunned for a while.
    virtual void Sock() = 0;
    // An enemy's barrier rises at the fighter and pins it for a while.
    virtual void InstanceShieldBlockPlayer() = 0;
    // The ground fire of a burning boss under the fighter.
    virtual void FireBurn() = 0;
    // An enemy the fighter fought with the gun has died: its gun-kill talents act.
    virtual void AfterEnemyDie() = 0;
};
