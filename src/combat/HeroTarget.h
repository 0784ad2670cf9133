#pragma once
// The hero as enemy shots and blasts hit it. The hero component implements it; the shots and blasts sit below the
// hero's folder, so they know the hero only through this.
namespace engine {
class GameObject;
}

class HeroTarget {
  public:
    virtual ~HeroTarget() = default;

    // ATTACKER is the enemy whose shot or blast it was, or null; the hero's thorns answer it.
    virtual void getHit_Enemy(int damage, engine::GameObject* attacker) = 0;
    virtual void Slow() = 0;
    virtual void Fire() = 0;
};
