/*
 * Builds the shots and blasts of enemies as templates under resource paths, and tells which shot
 * paths each enemy kind fires. RegisterProjectileTemplates first sets which layers ignore each
 * other and registers the pictures, then hands over one builder per path. A shot is put together
 * from body, trigger and picture, then its layer, then its BulletController; a blast is a Flash
 * with an Explode on the same object. EnemyShotTemplate makes the path for both registration and
 * EnemyShotsOf, so the two cannot drift apart.
 */
#include "content/templates/ProjectileTemplates.h"

#include "combat/BulletController.h"
#include "combat/Explode.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "enemies/EnemyKind.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include <functional>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Both ends are included, so registration makes twelve shot templates. A code outside this range
// still yields a path from EnemyShotTemplate, but no template is registered here for it.
constexpr int kFirstShotCode = 10;
constexpr int kLastShotCode = 21;
constexpr int kShotOrder = 4;
constexpr int kBlastOrder = 6;
constexpr float kShotRadius = 0.15f;
// A column seed's path ends just above the ground: its trigger reaches down to it.
constexpr float kSeedRadius = 0.3f;
// A blast flashes up to its full size and is gone; its damage is dealt when it starts.
constexpr float kBlastGrowTime = 0.15f;
constexpr float kBlastTime = 0.5f;
// The growth is part of these times: a blast stands at full size for 0.5 - 0.15 = 0.35 seconds, a
// burst for 0.25.
constexpr float kBurstTime = 0.4f;

struct ShotLook {
    const char* sprite;
    Vector2 size;
};

// Codes 10, 14 and 19 have no case and share the plain "shot" look. A shared look does not make
// shots alike: 13, 15, 16 and 17 all show the bomb, yet each code goes to BulletController as its
// own type.
ShotLook LookOf(int code) {
    switch (code) {
    case 11:
        return {"axe", {0.4f, 0.4f}};
    case 12:
        return {"shot_fire", {0.45f, 0.25f}};
    case 13:
    case 15:
    case 16:
    case 17:
        return {"bomb", {0.35f, 0.35f}};
    case 18:
        return {"shot_slow", {0.3f, 0.3f}};
    case 20:
        return {"column_seed", {0.35f, 0.35f}};
    case 21:
        return {"shot_water", {0.35f, 0.3f}};
    default:
        return {"shot", {0.35f, 0.15f}};
    }
}

} // namespace

void BuildEnemyShotBody(GameObject& go, int code) {
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.f);
    body->SetFreezeRotation(true);
    auto* trigger = go.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(code == 20 ? kSeedRadius : kShotRadius);
    trigger->SetIsTrigger(true);
    const ShotLook look = LookOf(code);
    go.AddComponent<engine::Sprite>(kProjectileSprites, look.sprite, look.size)->SetSortingOrder(kShotOrder);
}

void BuildEnemyShot(GameObject& go, int code) {
    BuildEnemyShotBody(go, code);
    go.SetLayer(PhysicsLayer(kEnemyShotLayer));
    auto* shot = go.AddComponent<BulletController>();
    shot->type = code;
    // The test is made when this builder runs, not when the shots are registered, so the column's
    // template may be registered later than they are. Without it RK is left as BulletController
    // set it.
    if (code == 20 && engine::Resources::Exists(kColumnTemplate)) shot->RK = engine::Resources::Load(kColumnTemplate);
}

namespace {

// Grows the object from 0.3 of its size to full size and removes it after TIME: a picture 0.8 wide
// starts at 0.24. The small scale is set before the tween starts, as the tween is given just its
// end value. TIME must exceed kBlastGrowTime for the full size to be seen.
void Flash(GameObject& go, const char* sprite, float size, float time) {
    go.AddComponent<engine::Sprite>(kProjectileSprites, sprite, Vector2{size, size})->SetSortingOrder(kBlastOrder);
    go.transform().SetLocalScale({0.3f, 0.3f, 1.f});
    engine::Tween::Scale(&go.transform(), 1.f, kBlastGrowTime).SetEase(engine::Ease::OutQuad);
    engine::Destroy(&go, time);
}

// A blast of TYPE drawn as wide as it reaches.
void BuildBlast(GameObject& go, int type, const char* sprite) {
    // Reach is measured from the centre, so the width is twice that: a reach of 1.5 would give a
    // picture 3 wide.
    Flash(go, sprite, 2.f * Explode::Reach(type), kBlastTime);
    go.AddComponent<Explode>()->type = type;
}

} // namespace

std::string EnemyShotTemplate(int code) { return "EnemyShot/" + std::to_string(code); }

// The bullet2 path is filled for kCharger alone. Kinds may share a template: kBeamBoss fires the
// same code 19 that kCharger throws, and kBoss42 the same plain shot as kShooter.
EnemyShots EnemyShotsOf(int kind) {
    using namespace EnemyKind;
    switch (kind) {
    case kShooter:
    case kPistol:
    case kGunner:
        return {EnemyShotTemplate(10), {}};
    case kFanShooter:
        return {EnemyShotTemplate(14), {}};
    case kAimedShooter:
        return {EnemyShotTemplate(12), {}};
    case kKamikaze:
        return {EnemyShotTemplate(17), {}};
    case kHoverShooter:
        return {EnemyShotTemplate(21), {}};
    case kPoisoner:
        return {EnemyShotTemplate(18), {}};
    case kMuzzleShooter:
        return {EnemyShotTemplate(11), {}};
    case kCharger:
        // The line shot bursts on the ground; the thrown one flies straight.
        return {EnemyShotTemplate(13), EnemyShotTemplate(19)};
    case kFloater:
        return {EnemyShotTemplate(16), {}};
    case kRanger:
        return {EnemyShotTemplate(15), {}};
    case kBeamBoss:
        return {EnemyShotTemplate(19), {}};
    case kBoss41:
        return {EnemyShotTemplate(20), {}};
    case kBoss42:
        return {EnemyShotTemplate(kPlainShotCode), {}};
    default:
        return {};
    }
}

void RegisterProjectileTemplates() {
    // An enemy's shot passes through enemies and other shots: those pairs never become contacts, which
    // a field full of shooters would otherwise test every step.
    const int shots = PhysicsLayer(kEnemyShotLayer);
    engine::Physics2D::IgnoreLayerCollision(shots, PhysicsLayer(kEnemyLayer));
    engine::Physics2D::IgnoreLayerCollision(shots, shots);
    // Every picture named in LookOf and in the blasts and bursts below is listed here; a new one
    // has to be added in both places.
    engine::SpriteCollection::Register(kProjectileSprites,
                                       {"shot", "axe", "shot_fire", "bomb", "shot_slow", "column_seed", "shot_water",
                                        "blast", "blast_big", "blast_water", "burst_fire", "burst_slow"});
    // The code is captured by value because the builder outlives the loop variable.
    for (int code = kFirstShotCode; code <= kLastShotCode; ++code)
        engine::Resources::RegisterIfAbsent(EnemyShotTemplate(code),
                                            [code](GameObject& go) { BuildEnemyShot(go, code); });
    // The type sets the reach and with it the picture's width, so "ExplodeBoss7" and
    // "Explode2Enemy12", both type 3, are equally wide though their pictures differ.
    engine::Resources::RegisterIfAbsent("ExplodeBoss1", [](GameObject& go) { BuildBlast(go, 1, "blast"); });
    engine::Resources::RegisterIfAbsent("ExplodeBoss7", [](GameObject& go) { BuildBlast(go, 3, "blast"); });
    engine::Resources::RegisterIfAbsent("ExplodeBoss5", [](GameObject& go) { BuildBlast(go, 1, "blast"); });
    engine::Resources::RegisterIfAbsent("ExplodeEnemy12", [](GameObject& go) { BuildBlast(go, 0, "blast"); });
    engine::Resources::RegisterIfAbsent("ExplodeBoomWater", [](GameObject& go) { BuildBlast(go, 2, "blast_water"); });
    engine::Resources::RegisterIfAbsent("Explode2Enemy12", [](GameObject& go) { BuildBlast(go, 3, "blast_big"); });
    // The bursts get no Explode, so their width is given here instead of coming from a reach.
    engine::Resources::RegisterIfAbsent("ExplodeEnemy10",
                                        [](GameObject& go) { Flash(go, "burst_fire", 0.8f, kBurstTime); });
    engine::Resources::RegisterIfAbsent("ExplodeEnemy15",
                                        [](GameObject& go) { Flash(go, "burst_slow", 0.8f, kBurstTime); });
}

} // namespace content
