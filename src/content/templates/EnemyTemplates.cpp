#include "content/templates/EnemyTemplates.h"

#include "content/templates/BossTemplates.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "content/templates/ProjectileTemplates.h"
#include "enemies/Boss41.h"
#include "enemies/Boss42.h"
#include "enemies/Boss43.h"
#include "enemies/Boss44.h"
#include "enemies/Boss45.h"
#include "enemies/Boss452.h"
#include "enemies/Boss46.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyEquipmentClothes.h"
#include "enemies/EnemyKind.h"
#include "enemies/EnemySkeletonRules.h"
#include "enemies/ExplosionRagdoll2D.h"
#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonRagdoll2D.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include <array>
#include <functional>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kFlameTemplate = "EnemyFlame";
// A dead enemy's ragdoll.
constexpr float kFigureMass = 40.f;
constexpr float kLimbDrag = 2.f;
constexpr float kLimbFriction = 1.f;
constexpr const char* kBeamTemplate = "EnemyBeam";

// What a designer sets on a kind's template.
struct KindValues {
    int aiType;    // 0 stand and strike, 1 keep distance and shoot, 2 jump in
    float speed;   // run speed
    float speedA;  // retreat speed of the shooters
    float reach;   // distanceAttack
    float release; // distanceAttackNone
    float scale;   // size against the hero's
};

// Shooters keep beyond 3.4 and shoot from inside their reach; melee kinds stop just short of the hero.
// The ordinary kinds from the first on, then the bosses from the first on: a row's place is its kind.
constexpr std::array<KindValues, 25> kOrdinary{{
    {0, 1.6f, 0.f, 1.2f, 1.6f, 1.f},   // 0
    {2, 1.8f, 0.f, 1.2f, 3.6f, 1.f},   // 1
    {1, 1.4f, 3.f, 7.f, 8.f, 1.f},     // 2
    {1, 1.4f, 3.f, 7.f, 8.f, 1.f},     // 3
    {0, 1.3f, 0.f, 1.4f, 1.9f, 1.15f}, // 4
    {0, 1.f, 0.f, 1.3f, 1.8f, 1.2f},   // 5
    {1, 1.5f, 3.2f, 6.5f, 7.5f, 1.f},  // 6
    {1, 1.5f, 3.2f, 7.f, 8.f, 1.f},    // 7
    {0, 1.7f, 0.f, 1.6f, 2.1f, 1.f},   // 8
    {0, 1.4f, 0.f, 6.f, 7.f, 1.f},     // 9
    {0, 1.4f, 0.f, 1.4f, 1.9f, 1.15f}, // 10
    {1, 1.6f, 3.f, 6.f, 7.f, 1.f},     // 11
    {0, 1.3f, 0.f, 1.3f, 1.8f, 1.1f},  // 12
    {1, 1.8f, 3.5f, 6.5f, 7.5f, 0.9f}, // 13
    {1, 1.4f, 3.f, 6.5f, 7.5f, 1.f},   // 14
    {0, 1.3f, 0.f, 1.3f, 1.8f, 1.1f},  // 15
    {1, 1.4f, 3.f, 7.f, 8.f, 1.f},     // 16
    {0, 1.f, 0.f, 1.8f, 2.3f, 1.5f},   // 17
    {0, 1.5f, 0.f, 6.f, 6.5f, 1.f},    // 18
    {0, 1.2f, 0.f, 1.5f, 2.f, 1.3f},   // 19
    {2, 1.6f, 0.f, 1.3f, 3.6f, 1.15f}, // 20
    {0, 1.5f, 0.f, 1.4f, 1.9f, 1.15f}, // 21
    {2, 2.f, 0.f, 1.2f, 3.6f, 0.9f},   // 22
    {0, 2.f, 0.f, 1.1f, 1.5f, 0.9f},   // 23
    {0, 1.f, 0.f, 1.4f, 1.9f, 1.3f},   // 24
}};
constexpr std::array<KindValues, 16> kBosses{{
    {0, 2.2f, 0.f, 5.f, 6.f, 1.6f},   // 31
    {0, 1.8f, 0.f, 2.2f, 2.8f, 1.6f}, // 32
    {0, 1.8f, 0.f, 2.2f, 2.8f, 1.6f}, // 33
    {0, 1.6f, 0.f, 3.f, 3.6f, 1.6f},  // 34
    {0, 1.5f, 0.f, 8.f, 9.f, 1.6f},   // 35
    {0, 1.8f, 0.f, 4.f, 4.6f, 1.6f},  // 36
    {0, 1.6f, 0.f, 5.f, 5.8f, 1.6f},  // 37
    {0, 2.f, 0.f, 2.4f, 3.f, 1.6f},   // 38
    {0, 1.8f, 0.f, 5.f, 5.8f, 1.6f},  // 39
    {0, 2.6f, 0.f, 1.8f, 2.4f, 1.3f}, // 40
    {0, 2.f, 0.f, 2.3f, 3.f, 1.7f},   // 41
    {0, 2.f, 0.f, 6.f, 6.8f, 1.7f},   // 42: its shot and the first hit of its combos reach far
    {0, 2.f, 0.f, 2.3f, 3.f, 1.7f},   // 43
    {0, 2.f, 0.f, 5.5f, 6.2f, 1.7f},  // 44: the shock wave's outer band ends at 5.5
    {0, 2.f, 0.f, 2.1f, 2.8f, 1.7f},  // 45
    {0, 2.f, 0.f, 2.6f, 3.2f, 1.7f},  // 46
}};
// The second twin: kind 45 like the first, run by its own class; it strikes only beyond 2.5 and flees at speedA.
constexpr KindValues kSecondTwin{0, 2.f, 2.6f, 8.f, 9.f, 1.7f};
constexpr const char* kSecondTwinSkeleton = "enemy/452";
// Where the second twin enters, whatever spot the first was given.
constexpr Vector2 kSecondTwinAt{15.f, -2.05f};
static_assert(kOrdinary.size() == EnemyKind::kLastOrdinary - EnemyKind::kFirstOrdinary + 1);
static_assert(kBosses.size() == EnemyKind::kLastBoss - EnemyKind::kFirstBoss + 1);

template <class Each> void ForEachKind(Each each) {
    for (std::size_t i = 0; i < kOrdinary.size(); ++i)
        each(EnemyKind::kFirstOrdinary + static_cast<int>(i), kOrdinary[i]);
    for (std::size_t i = 0; i < kBosses.size(); ++i)
        each(EnemyKind::kFirstBoss + static_cast<int>(i), kBosses[i]);
}

// The hero's size: an enemy of scale 1 stands as tall.
constexpr Vector2 kBodySize{0.6f, 1.5f};
constexpr float kGravity = 2.f;
constexpr Vector2 kBarSize{0.9f, 0.1f};
constexpr float kBarY = 1.95f;

GameObject* Point(GameObject& parent, const char* name, Vector2 at) {
    GameObject* p = GameObject::Create(name, &parent.transform());
    p->transform().SetLocalPosition(at);
    return p;
}

void HealthBar(GameObject& go, EnemyController& enemy) {
    GameObject* bar = Point(go, "BarHP", {0.f, kBarY});
    bar->AddComponent<engine::Sprite>(kEnemySprites, "hp_enemy_frame", kBarSize)->SetSortingOrder(8);
    GameObject* fill = Point(*bar, "Fill", {});
    auto* clip = fill->AddComponent<engine::ClippedSprite>(kEnemySprites, "hp_enemy", kBarSize);
    clip->SetSortingOrder(9);
    enemy.barHP = bar;
    enemy.ClipHealthEnemy = clip;
}

// The class that runs a kind: a boss of its own class, else the enemy itself.
EnemyController* AddController(GameObject& go, int kind, bool secondTwin) {
    if (secondTwin) return go.AddComponent<Boss452>();
    switch (kind) {
    case EnemyKind::kBoss41:
        return go.AddComponent<Boss41>();
    case EnemyKind::kBoss42:
        return go.AddComponent<Boss42>();
    case EnemyKind::kBoss43: {
        auto* boss = go.AddComponent<Boss43>();
        boss->Egg = engine::Resources::Load(kEggTemplate);
        return boss;
    }
    case EnemyKind::kBoss44:
        return go.AddComponent<Boss44>();
    case EnemyKind::kBoss45:
        return go.AddComponent<Boss45>();
    case EnemyKind::kBoss46:
        return go.AddComponent<Boss46>();
    default:
        return go.AddComponent<EnemyController>();
    }
}

void BuildEnemy(GameObject& go, int kind, const KindValues& v, int layer, bool secondTwin = false,
                AddEnemy add = nullptr) {
    go.SetTag(EnemyKind::CarriesShield(kind) ? "EnemyShield" : "Enemy");
    go.SetLayer(layer);
    // Art that faces -x is drawn mirrored, so a figure facing +x has its skeleton flipped.
    const float sx = EnemyKind::Mirrored(kind) ? -v.scale : v.scale;
    go.transform().SetLocalScale({sx, v.scale, 1.f});

    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(EnemyKind::Floats(kind) ? 0.f : kGravity);
    body->SetFreezeRotation(true);
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize(kBodySize);
    box->SetOffset({0.f, kBodySize.y / 2.f});
    // The enemy's speed is set each frame; ground friction would only eat into it.
    box->SetSharedMaterial({0.f, 0.f});

    auto* skeleton = go.AddComponent<engine::SkeletonAnimation>(secondTwin ? kSecondTwinSkeleton
                                                                           : EnemySkeletonRules::SkeletonName(kind));
    skeleton->sorting = 1;
    if (!EnemyKind::IsBare(kind)) {
        auto* clothes = go.AddComponent<EnemyEquipmentClothes>();
        for (const char* slot : EnemySkeletonRules::WearSlots())
            clothes->attachments.push_back({slot});
    }

    EnemyController* enemy = add ? add(go) : AddController(go, kind, secondTwin);
    enemy->typeOfEnemy = kind;
    enemy->AItype = v.aiType;
    enemy->speed = v.speed;
    enemy->speedA = v.speedA;
    enemy->distanceAttack = v.reach;
    enemy->distanceAttackNone = v.release;
    enemy->skeletonAnimationHead = skeleton;
    enemy->rigi = body;
    enemy->pointAttack = Point(go, "PointAttack", {0.8f, 0.8f});
    if (kind == EnemyKind::kCharger) enemy->pointEnd = Point(go, "PointEnd", {-0.3f, 1.f});
    if (kind == EnemyKind::kFloater) enemy->pointAtkBoss5.emplace_back(Point(go, "PointAtkBoss5", {0.5f, 0.3f}));
    HealthBar(go, *enemy);
    // Its shots; the flame boss's flame and the beam boss's beam are no shots and have templates of their own.
    const EnemyShots shots = EnemyShotsOf(kind);
    if (!shots.bullet.empty()) enemy->bullet = engine::Resources::Load(shots.bullet);
    if (!shots.bullet2.empty()) enemy->bullet2 = engine::Resources::Load(shots.bullet2);
    if (kind == EnemyKind::kFlameBoss) enemy->bullet = engine::Resources::Load(kFlameTemplate);
    if (kind == EnemyKind::kBeamBoss) enemy->bullet2 = engine::Resources::Load(kBeamTemplate);
    if (kind == EnemyKind::kBoss46) enemy->bullet = engine::Resources::Load(kRainTemplate);
    if (secondTwin) {
        enemy->bullet = engine::Resources::Load(kFireBombTemplate);
        enemy->bullet2 = engine::Resources::Load(kFireBurnTemplate);
        go.transform().SetPosition(kSecondTwinAt);
    }
    // What it throws and how its body falls when it dies.
    enemy->coin = engine::Resources::Load(kCoinTemplate);
    enemy->gem = engine::Resources::Load(kGemTemplate);
    // The numbers of its hits and the splash of its blood; the splash is the hero's, absent from a world without one.
    enemy->blood = engine::Resources::Load(kTextmeshBlood);
    enemy->bloodCrit = engine::Resources::Load(kTextmeshBloodCrit);
    if (engine::Resources::Exists(kBloodForce)) enemy->bloodforce = engine::Resources::Load(kBloodForce);
    // Its body falls apart on the ragdoll layer, whatever the mode, and lands in sight: a thrown figure is
    // heavy and its parts slow in the air; on the ground they stop where they fall.
    const int ragdollLayer = PhysicsLayer(kRagdollLayer);
    const engine::PhysicsMaterial2D limb{kLimbFriction, 0.f};
    auto* ragdoll = go.AddComponent<engine::SkeletonRagdoll2D>();
    ragdoll->colliderLayer = ragdollLayer;
    ragdoll->mass = kFigureMass;
    ragdoll->drag = kLimbDrag;
    ragdoll->material = limb;
    auto* explosion = go.AddComponent<ExplosionRagdoll2D>();
    explosion->colliderLayer = ragdollLayer;
    explosion->material = limb;
}

// The size of an outfit's picture by slot position (head, neck, hand, hand, trim, leg, leg): a hat, a collar, gloves,
// a belt and boots.
constexpr std::array<Vector2, EnemyEquipmentClothes::kSlots> kWornSize{
    {{0.5f, 0.18f}, {0.34f, 0.09f}, {0.16f, 0.16f}, {0.16f, 0.16f}, {0.56f, 0.12f}, {0.16f, 0.14f}, {0.16f, 0.14f}}};

// Each outfit in a colour of its own, its trim and boots darker than its hat and gloves.
engine::Color OutfitColour(int outfit, std::size_t position) {
    const engine::Color c = engine::ColorFromName("outfit " + std::to_string(outfit));
    const float shade = position >= 4 ? 0.7f : 1.f;
    return {c.r * shade, c.g * shade, c.b * shade, 1.f};
}

void RegisterOutfitAtlases() {
    for (int outfit = 0; outfit < EnemyEquipmentClothes::kOutfits; ++outfit) {
        std::vector<engine::AtlasRegion> regions;
        const auto& names = EnemyEquipmentClothes::namesprite[static_cast<std::size_t>(outfit)];
        for (std::size_t position = 0; position < names.size(); ++position) {
            const std::string& name = names[position];
            if (name == "Null") continue;
            bool known = false;
            for (const auto& r : regions)
                known = known || r.name == name;
            if (!known)
                regions.push_back({name, kWornSize[position].x, kWornSize[position].y, OutfitColour(outfit, position)});
        }
        engine::Atlas::Register("AtlasClothesEnemy/" + std::to_string(outfit), std::move(regions));
    }
}

} // namespace

void BuildEnemyOfKind(GameObject& go, int kind, AddEnemy add) {
    bool found = false;
    ForEachKind([&](int k, const KindValues& v) {
        if (k != kind || found) return;
        found = true;
        BuildEnemy(go, kind, v, PhysicsLayer(kEnemyLayer), false, add);
    });
    if (!found) engine::Log::Error("no enemy of kind {} to build", kind);
}

const std::vector<int>& EnemyKinds() {
    static const std::vector<int> kinds = [] {
        std::vector<int> out;
        ForEachKind([&out](int kind, const KindValues&) { out.push_back(kind); });
        return out;
    }();
    return kinds;
}

void RegisterEnemyTemplates() {
    RegisterLootTemplates();
    RegisterCombatFeedbackTemplates();
    RegisterBossTemplates();
    RegisterProjectileTemplates();
    // The flame only shows: its ray does the burning. The beam shows for the instant it strikes.
    engine::Resources::RegisterIfAbsent(kFlameTemplate, [](GameObject& go) {
        go.AddComponent<engine::Sprite>(kProjectileSprites, "shot_fire", Vector2{3.6f, 0.8f})->SetSortingOrder(6);
    });
    engine::Resources::RegisterIfAbsent(kBeamTemplate, [](GameObject& go) {
        go.AddComponent<engine::Sprite>(kProjectileSprites, "shot", Vector2{4.5f, 0.2f})->SetSortingOrder(6);
    });
    engine::SpriteCollection::Register(kEnemySprites, {"hp_enemy", "hp_enemy_frame", "show"});
    const int layer = PhysicsLayer(kEnemyLayer);
    // Enemies walk through one another; dead bodies rest on the ground and push nothing.
    engine::Physics2D::IgnoreLayerCollision(layer, layer);
    engine::Physics2D::SetLayerCollisionMask(PhysicsLayer(kRagdollLayer), 1 << PhysicsLayer(kPlatformLayer));
    RegisterOutfitAtlases();
    ForEachKind([layer](int kind, const KindValues& v) {
        engine::Resources::RegisterIfAbsent("Enemy/" + std::to_string(kind),
                                            [kind, v, layer](GameObject& go) { BuildEnemy(go, kind, v, layer); });
    });
    engine::Resources::RegisterIfAbsent(Boss45::kTwinTemplate, [layer](GameObject& go) {
        BuildEnemy(go, EnemyKind::kBoss45, kSecondTwin, layer, true);
    });
    engine::Resources::RegisterIfAbsent("Show", [](GameObject& go) {
        go.AddComponent<engine::Sprite>(kEnemySprites, "show", Vector2{1.2f, 1.8f})->SetSortingOrder(3);
    });
    EnemySkeletonRules::CheckWhenLoaded(EnemyKinds());
}

} // namespace content
