/*
 * Supplies builders for five objects that boss fights create, each filling in a GameObject passed
 * to it. Column and Egg start a looping idle skeleton and hand it to their component, the two fire
 * pieces use pictures instead, and Rain takes an ordinary enemy shot and changes its gravity.
 */
#include "content/templates/BossTemplates.h"

#include "combat/BulletController.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "enemies/EggController.h"
#include "enemies/FireBurnBoss452.h"
#include "enemies/Rocket.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kColumnSize{0.6f, 1.6f};
constexpr float kFireBurnReach = 1.1f;
// Rain falls fast enough to reach the ground from its height within a shot's lifetime.
constexpr float kRainGravity = 3.f;

void Column(GameObject& go) {
    go.SetTag("Rocket");
    auto* trigger = go.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(kColumnSize);
    // Raising the box by half its height stands it on the object's position: 1.6 high with an
    // offset of 0.8, it covers 0 to 1.6.
    trigger->SetOffset({0.f, kColumnSize.y / 2.f});
    trigger->SetIsTrigger(true);
    auto* skeleton = go.AddComponent<engine::SkeletonAnimation>(kColumnSkeleton);
    skeleton->sorting = 1;
    skeleton->state.SetAnimation(0, "idle", true);
    go.AddComponent<Rocket>()->skeleton = skeleton;
}

void Egg(GameObject& go) {
    auto* skeleton = go.AddComponent<engine::SkeletonAnimation>(kEggSkeleton);
    skeleton->sorting = 1;
    skeleton->state.SetAnimation(0, "idle", true);
    go.AddComponent<EggController>()->skeletonEgg = skeleton;
}

// Only a picture is added, so moving and removing the bomb is left to whoever creates it.
void FireBomb(GameObject& go) {
    go.AddComponent<engine::Sprite>(kProjectileSprites, "bomb", Vector2{0.4f, 0.4f})->SetSortingOrder(4);
}

void FireBurn(GameObject& go) {
    // The reach counts to each side of the centre, so 1.1 makes a picture 2.2 wide.
    go.AddComponent<engine::Sprite>(kProjectileSprites, "burst_fire", Vector2{2.f * kFireBurnReach, 0.4f})
        ->SetSortingOrder(3);
    go.AddComponent<FireBurnBoss452>();
}

void Rain(GameObject& go) {
    BuildEnemyShot(go, kPlainShotCode);
    // Must follow BuildEnemyShot, which has to supply the body: the pointer is used unchecked, and
    // the value set here replaces the one the shot was built with.
    go.GetComponent<engine::Rigidbody2D>()->SetGravityScale(kRainGravity);
}

} // namespace

void RegisterBossTemplates() {
    engine::Resources::RegisterIfAbsent(kColumnTemplate, Column);
    engine::Resources::RegisterIfAbsent(kEggTemplate, Egg);
    engine::Resources::RegisterIfAbsent(kFireBombTemplate, FireBomb);
    engine::Resources::RegisterIfAbsent(kFireBurnTemplate, FireBurn);
    engine::Resources::RegisterIfAbsent(kRainTemplate, Rain);
}

} // namespace content
