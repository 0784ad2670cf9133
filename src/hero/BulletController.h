#pragma once
// A projectile. The shooter makes it from a template, sets its damage (and the shooter itself as `_tar`) in the
// same frame and pushes its body once; the type code decides how long it lives and what a contact does. Codes 10
// and up are enemy shots: they hurt the hero and the castle, directly or through a blast, and fly through enemies.
// The shooter is held weakly: a shot whose shooter is gone flies on and hits, it only has no one to hit back.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"

namespace engine {
class Collider2D;
}

class BulletController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    int type = 0;
    int damageBullet = 0;
    Object _tar;                        // the shooting enemy
    const engine::Prefab* RK = nullptr; // template: the column a code-20 shot plants

    // Seconds a shot of a code lives; 0 for the codes that live until something removes them.
    static float Lifetime(int type);
    // Where blasts and planted columns stand.
    static constexpr float kGroundY = -2.15f;
    static constexpr float kColumnY = -2.f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void DestroyObjectT(float time);
    void DestroyLocalObject(float time);
    void Xoay();

    void ExplodeBoom();
    void ExplodeBoss7();
    void ExplodeBoom2();
    void ExplodeBoom3();
    void ExplodeSlow();
    void ExplodeBoomWater();
    void ExplodeFire();

  private:
    // Contacts of the enemy shots, by the tag of what was touched.
    void OnPlayer(engine::GameObject& touched);
    void OnTower(engine::GameObject& touched);
    void OnShield();
    void OnPlatform();
    bool IsBlast() const;
    void Blast();
    void HitCastle(engine::GameObject& touched);
    void LieOnGround();
    void PlantColumn();
    // A blast made from PATH at AT, carrying this shot's damage and shooter.
    void MakeBlast(const char* path, engine::Vector3 at);
    void Remove();
};
