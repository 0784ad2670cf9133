#pragma once
// A projectile. The shooter makes it from a template, sets its damage (and the shooter itself as `_tar`) in the
// same frame and pushes its body once; the type code decides how long it lives and what a contact does. Codes
// below 10 are the fighters' shots: they hurt enemies and fly through platforms; 0 to 2 hit one enemy and go, 3
// pierces enemies but stops at a shield bearer, 4 to 8 pierce both, 9 bursts into the hammer's blast. Code 30 is
// the whip skill's blade: it cuts every enemy it passes and lies on the ground until its shooter takes it away.
// Codes 10 and up are enemy shots: they hurt the hero and the castle, directly or through a blast, and fly through
// enemies. The shooter is held weakly: a shot whose shooter is gone flies on and hits, it only has no one to hit
// back.
// A shot with a network view is an arena fighter's: only its owner's copy acts on contacts (codes below 10: the
// first living fighter of another side than `_parent`'s, once; another side's wall stops it) and removes it, over
// the network, at the end of its life. The other copies show it and follow its four-value stream.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"
#include "platform/net/NetValue.h"

namespace engine {
class Collider2D;
namespace net {
class NetworkView;
}
} // namespace engine

class BulletController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    int type = 0;
    int damageBullet = 0;
    Object _tar;                        // the shooting enemy
    const engine::Prefab* RK = nullptr; // template: the column a code-20 shot plants
    Object _parent;                     // the shooting arena fighter, never hurt by its own shot
    bool isSkill = false;               // its hits count as skill hits
    bool isTrigger = false;             // a code 0-2 shot has dealt its one hit
    // The whip blade's sprite by whip tier (level / 5).
    std::array<std::string, 7> nameSpritesk2Whip{"B3", "B3_2", "B3_3", "B3_4", "B3_5", "B3_6", "B3_6"};

    static constexpr int kWhipBlade = 30;
    // The strongest arena shot a stream may carry: MEGA BUSTER at full charge with skin 8.
    static constexpr int kMaxNetDamage = 2110;
    static constexpr std::size_t kWhip = 10;

    // Seconds a shot of a code lives; 0 for the codes that live until something removes them.
    static float Lifetime(int type);
    // Where blasts and planted columns stand.
    static constexpr float kGroundY = -2.15f;
    static constexpr float kColumnY = -2.f;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void DestroyObjectT(float time);
    void DestroyLocalObject(float time);
    void Xoay();
    void SetSpriteBullet();
    // Every copy: the sprite fully transparent white (a shot that only a visual beside it shows).
    void SetColorAlpha();
    // The owner's copy: removed on every client.
    void DestroyNetWork();

    void ExplodeHammer();
    void ExplodeBoom();
    void ExplodeBoss7();
    void ExplodeBoom2();
    void ExplodeBoom3();
    void ExplodeSlow();
    void ExplodeBoomWater();
    void ExplodeFire();

  protected:
    // What a projectile of another mode changes of these rules (the co-op shots of the fighters and enemies).
    virtual float LifetimeOfType() const { return Lifetime(type); }
    virtual bool IsFighterShot() const { return type < 10; }
    virtual bool IsBlade() const { return type == kWhipBlade; }
    // Codes from 10 on that follow the enemy shots' rules.
    virtual bool IsEnemyShot() const { return true; }
    virtual bool IsWaterBomb() const { return type == 21; }
    // The fire shot bursts on the castle too.
    virtual bool FireOnCastle() const { return false; }

  private:
    // The arena rule, on the owner's copy.
    void OnArenaShot(engine::GameObject& touched);
    void ObserveStream(engine::net::NetworkView& view);
    engine::net::NetworkView* view_ = nullptr;
    static constexpr int kStreamRepeats = 3;
    int streamed_ = 0;
    engine::net::NetArgs lastStreamed_;
    // Contacts of the fighters' shots and the whip blade.
    void OnFighterShot(engine::GameObject& touched);
    void OnBlade(engine::GameObject& touched);
    void HitEnemy(engine::GameObject& touched, int wayMove, bool isG);
    void HitColumn(engine::GameObject& touched);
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
