/*
 * Builds what the weapon skills put into the world, and the two swords the hero holds for them.
 * Flying slashes, blades and the spin start from Shot, which gives them a BulletController. Other
 * effects run on a hidden skeleton that keeps the timing, while StandIn shows a picture in its
 * place; the scythe and the shield work through trigger boxes. RegisterSkillTemplates has to run
 * before AddSkillSwords, because the long sword loads its blade by resource path.
 */
#include "content/templates/SkillTemplates.h"

#include "combat/BulletController.h"
#include "combat/Vacham.h"
#include "content/templates/GunTemplates.h"
#include "content/templates/WeaponColour.h"
#include "hero/CompleteAnim.h"
#include "hero/HeroSkeletonRules.h"
#include "hero/PlayerController.h"
#include "hero/ShieldSkillController.h"
#include "hero/Skill2Scythe.h"
#include "hero/Skill3WhipSword.h"
#include "hero/Skill3Xoay.h"
#include "hero/SkillLongSword.h"
#include "hero/SoulLongSword.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// RegisterSkillEffect both plays this animation and has the skeleton checked for it, so one
// constant keeps the two in step.
constexpr const char* kEffectAnimation = "animation";
constexpr int kSkillOrder = 5;
// The scythe's zones: one on each side of the hero, as wide as its swing.
constexpr Vector2 kZoneSize{2.5f, 1.6f};
constexpr Vector2 kShieldSize{0.5f, 2.2f};

// The position is relative to PARENT, so {} puts the child at the parent's origin.
GameObject* Child(GameObject& parent, const std::string& name, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// The animation starts on track 0 as soon as the object is built. LOOP is false for effects that
// play once and true for the planted whip sword.
engine::SkeletonAnimation* Skeleton(GameObject& go, const std::string& name, const char* animation, bool loop) {
    auto* sk = go.AddComponent<engine::SkeletonAnimation>(name);
    sk->sorting = kSkillOrder;
    sk->state.SetAnimation(0, animation, loop);
    return sk;
}

engine::Sprite* Look(GameObject& go, const char* sprite, Vector2 size) {
    auto* look = go.AddComponent<engine::Sprite>(kSkillSprites, sprite, size);
    look->SetSortingOrder(kSkillOrder);
    return look;
}

// The effect's pictures take the colour of the blade that made it.
void InWeaponColour(GameObject& go) { go.AddComponent<WeaponColour>(); }

// The skeleton of an effect keeps its time and events; a picture standing on the ground stands in for its figure.
engine::Sprite* StandIn(GameObject& go, engine::SkeletonAnimation& sk, const char* sprite, Vector2 size) {
    sk.visible = false;
    // Lifting the picture by half its height puts its lower edge at the object's origin: one 2
    // high is centred at 1. The child's sprite is returned so that a caller can move it, as
    // BuildWhipSword does.
    return Look(*Child(go, "Look", {0.f, size.y / 2.f, 0.f}), sprite, size);
}

void BuildXoay(GameObject& go) {
    // Shot returns the BulletController it added, so the hit can be marked as a skill's here. The
    // look is added on top of the finished shot.
    Shot(go, 7, "skill_spin", {0.2f, 0.2f}, 0.6f)->isSkill = true;
    AddSpinLook(go);
}

} // namespace

// All three pictures start unturned at GO's origin, one square and two flat bars with the same
// picture; Skill3Xoay gets them by its fields. They begin with the first of the six numbered
// pictures registered below.
void AddSpinLook(GameObject& go) {
    auto* spin = go.AddComponent<Skill3Xoay>();
    GameObject* under = Child(go, "Under", {});
    Look(*under, "Xoay1-1", {1.2f, 1.2f});
    spin->Under = under;
    GameObject* up1 = Child(go, "Up1", {});
    Look(*up1, "Xoay1-2", {1.1f, 0.3f});
    spin->Up1 = up1;
    GameObject* up2 = Child(go, "Up2", {});
    Look(*up2, "Xoay1-2", {1.1f, 0.3f});
    spin->Up2 = up2;
    InWeaponColour(go);
}

namespace {

// The blades lie where they fall until the whip calls them back.
void BuildWhipBlade(GameObject& go) { Shot(go, BulletController::kWhipBlade, "B3", {0.5f, 0.12f}, 0.2f); }

// The picture is moved after StandIn has placed it, so the new position must repeat the height:
// half of 2.4 is 1.2, and x alone changes, from 0 to 0.8.
void BuildWhipSword(GameObject& go) {
    auto* sword = go.AddComponent<Skill3WhipSword>();
    engine::SkeletonAnimation* sk = Skeleton(go, "EffectGP/Skill3Whip", kEffectAnimation, true);
    sword->skeletonWhip = sk;
    // Planted on the side it works to.
    StandIn(go, *sk, "skill_whipsword", {0.3f, 2.4f})->transform()->SetLocalPosition({0.8f, 1.2f, 0.f});
    InWeaponColour(go);
}

// The zones stand on a body of their own that follows the hero: their contacts are theirs, not the hero's pickups.
void BuildScythe(GameObject& go) {
    go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    auto* scythe = go.AddComponent<Skill2Scythe>();
    // Each zone is shifted by half its width, so the right one covers x from 0 to 2.5 and the left
    // one from -2.5 to 0, and they meet at the middle. The box's offset of 0.8 makes it reach from
    // 0 to 1.6 in height.
    for (const float side : {1.f, -1.f}) {
        GameObject* zone = Child(go, side > 0.f ? "Vacham1" : "Vacham2", {side * kZoneSize.x / 2.f, 0.f, 0.f});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetSize(kZoneSize);
        box->SetOffset({0.f, kZoneSize.y / 2.f});
        box->SetIsTrigger(true);
        // The boxes start disabled, so a new scythe touches nothing until its zones are enabled.
        box->SetEnabled(false);
        Look(*zone, "scythe_zone", kZoneSize)->SetColor({1.f, 1.f, 1.f, 0.35f});
        (side > 0.f ? scythe->vacham1 : scythe->vacham2) = zone->AddComponent<Vacham>();
    }
}

void BuildShield(GameObject& go) {
    auto* wall = go.AddComponent<ShieldSkillController>();
    engine::SkeletonAnimation* sk = Skeleton(go, "EffectGP/ShieldSpecial", "start", false);
    wall->skeletonShield = sk;
    StandIn(go, *sk, "shield_wall", kShieldSize);
    // The box is a child of its own so that the "Shield" tag marks the wall's collider and not the
    // whole effect. With an offset of 1.1 it spans 0 to 2.2 in height, the same as the picture
    // from StandIn; both take their size from kShieldSize.
    GameObject* box = Child(go, "ShieldBox", {});
    box->SetTag("Shield");
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(kShieldSize);
    collider->SetOffset({0.f, kShieldSize.y / 2.f});
    collider->SetIsTrigger(true);
}

void BuildLongSwordBlade(GameObject& go) {
    BulletController* shot = Shot(go, 7, "skill_slash", {0.2f, 0.9f}, 0.3f);
    shot->isSkill = true;
    // Shot has already put a sprite on GO, so its picture is exchanged rather than a second sprite
    // added. "Blade1" comes from this file's own collection.
    go.GetComponent<engine::Sprite>()->SetSprite(kSkillSprites, "Blade1");
    InWeaponColour(go);
}

} // namespace

bool RegisterSkillEffect(const std::string& path, int type, const char* sprite, Vector2 size) {
    // The kind is checked before anything is registered, so a refused effect leaves its path free.
    if (type != CompleteAnim::kBothSides) {
        engine::Log::Error("skill effect \"{}\" of kind {} would hit on one side only, as a gun shot; not registered",
                           path, type);
        return false;
    }
    // The path serves both as the template's name and as the skeleton's. It is copied into the
    // builder, but SPRITE is kept as a bare pointer, so it must outlive the registration, as a
    // string literal does.
    engine::Resources::RegisterIfAbsent(path, [path, type, sprite, size](GameObject& go) {
        auto* effect = go.AddComponent<CompleteAnim>();
        effect->type = type;
        engine::SkeletonAnimation* sk = Skeleton(go, path, kEffectAnimation, false);
        effect->skeleton = sk;
        StandIn(go, *sk, sprite, size);
        InWeaponColour(go);
    });
    // The check also runs when the path was registered before. Whatever it finds, the result is
    // true, which tells that the kind was accepted.
    HeroSkeletonRules::CheckRegisteredEffect(path, kEffectAnimation, true);
    return true;
}

void RegisterSkillTemplates() {
    // These are the pictures drawn from kSkillSprites. Names handed to Shot, such as "skill_slash"
    // and "skill_double", are not among them.
    engine::SpriteCollection::Register(
        kSkillSprites,
        {"Xoay1-1", "Xoay2-1", "Xoay3-1",     "Xoay4-1",     "Xoay5-1",    "Xoay6-1",         "Xoay1-2",    "Xoay2-2",
         "Xoay3-2", "Xoay4-2", "Xoay5-2",     "Xoay6-2",     "Blade1",     "Blade2",          "Blade3",     "Blade4",
         "Blade5",  "Blade6",  "scythe_zone", "skill_cloud", "skill_mace", "skill_whipsword", "shield_wall"});
    // The slashes go through every enemy on their way: skill hits, never gun hits.
    engine::Resources::RegisterIfAbsent("EffectGP/SkillSwordAndShield", [](GameObject& go) {
        Shot(go, 7, "skill_slash", {0.5f, 1.2f}, 0.5f)->isSkill = true;
        InWeaponColour(go);
    });
    engine::Resources::RegisterIfAbsent("EffectGP/Skill2Double", [](GameObject& go) {
        Shot(go, 7, "skill_double", {0.45f, 0.9f}, 0.4f)->isSkill = true;
        InWeaponColour(go);
    });
    // The results can be ignored, since both calls pass the one kind that is accepted.
    RegisterSkillEffect("EffectGP/Skill3Cloud", CompleteAnim::kBothSides, "skill_cloud", {1.4f, 2.f});
    RegisterSkillEffect("EffectGP/Skill2Chuy", CompleteAnim::kBothSides, "skill_mace", {3.2f, 0.6f});
    engine::Resources::RegisterIfAbsent("EffectGP/Skill3Xoay", BuildXoay);
    engine::Resources::RegisterIfAbsent("EffectGP/Skill2Whip", BuildWhipBlade);
    engine::Resources::RegisterIfAbsent("EffectGP/Skill3Whip", BuildWhipSword);
    engine::Resources::RegisterIfAbsent("EffectGP/Skill2Scythe", BuildScythe);
    engine::Resources::RegisterIfAbsent("ShieldSpecial", BuildShield);
    // MakeLongSword loads this path when AddSkillSwords builds the hero's sword.
    engine::Resources::RegisterIfAbsent(kLongSwordBlade, BuildLongSwordBlade);
}

SkillLongSword* MakeLongSword(const char* blade) {
    GameObject* go = GameObject::Create("LongSword");
    auto* sword = go->AddComponent<SkillLongSword>();
    engine::SkeletonAnimation* sk = Skeleton(*go, "EffectGP/lsword", "start2", false);
    sword->skeletonLongSword = sk;
    sword->look = StandIn(*go, *sk, "Blade1", {0.3f, 1.8f});
    // These lower-case names are not the pictures "Blade1" to "Blade6", so a change to one set
    // does not carry over to the other.
    sword->slot = {"blade1", "blade2", "blade3", "blade4", "blade5", "blade6"};
    // BLADE is looked up once, while the sword is made, so its template has to be registered by
    // then.
    sword->bullet = engine::Resources::Load(blade);
    return sword;
}

void AddSkillSwords(PlayerController& hero) {
    // Each sword is tested by itself: a hero who has one gets just the other, and a second call
    // adds nothing while both are there.
    if (!hero.lsword) {
        SkillLongSword* sword = MakeLongSword(kLongSwordBlade);
        // MakeLongSword returns the sword active, so it is switched off here before the hero gets
        // it.
        sword->gameObject()->SetActive(false);
        hero.lsword = sword->gameObject();
    }
    if (!hero.SoulLsword) {
        GameObject* go = GameObject::Create("SoulLongSword");
        // The sword hangs above the ground line: its picture is 1.6 high and centred at 2.2, so it
        // spans from 1.4 to 3.0 over it.
        go->transform().SetPosition({0.f, PlayerController::kGroundY + 2.2f, 0.f});
        Look(*go, "Blade1", {0.35f, 1.6f});
        go->AddComponent<SoulLongSword>();
        go->SetActive(false);
        hero.SoulLsword = go;
    }
}

} // namespace content
