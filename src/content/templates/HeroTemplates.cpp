/*
 * Registers the hero's skeletons, marks and number texts as resource templates, and ties a hero to
 * its play scene. RegisterHeroTemplates is the entry point: it registers the sprites first, then
 * the builders, and calls the registrations of the guns, projectiles, skills, zodiac and combat
 * feedback. AddHeroEffects loads some of those paths into a hero's fields, so it depends on that
 * call. LinkHero adds event handlers that look for the scene's driver only when an event fires.
 */
#include "content/templates/HeroTemplates.h"

#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/GunTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "content/templates/SkillTemplates.h"
#include "content/templates/ZodiacTemplates.h"
#include "hero/HeroSkeletonRules.h"
#include "hero/IconSkillController.h"
#include "hero/PlayerController.h"
#include "hero/SpecialPlayer.h"
#include "platform/anim/SkeletonAfterimage.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "play/UIGamePlayController.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <algorithm>
#include <functional>
#include <string>

namespace content {
namespace {

constexpr engine::Color kHeroHitColor{1.f, 0.5f, 0.9f, 1.f};
constexpr engine::Color kCoinColor{1.f, 0.85f, 0.2f, 1.f};
constexpr engine::Color kGemColor{0.4f, 0.9f, 1.f, 1.f};
// Both the lifetime of the blood splash and the length of its growth, so it reaches full size just
// as it is removed.
constexpr float kSplashTime = 0.5f;

// Made as a child so that it moves with the skeleton, and hidden until something activates it.
// Order 2 puts it above the skeleton, which BuildSkeleton sorts at 1.
engine::GameObject* Effect(const std::string& name, const std::string& sprite, engine::Vector2 size, engine::Vector3 at,
                           engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::Sprite>(kHeroSprites, sprite, size)->SetSortingOrder(2);
    go->SetActive(false);
    return go;
}

// WEAPON is the melee weapon's id, -1 for a gun skeleton.
void BuildSkeleton(engine::GameObject& go, const std::string& dataName, int weapon) {
    go.AddComponent<engine::SkeletonAnimation>(dataName)->sorting = 1;
    // Added switched off, so the component is there to be enabled but draws nothing at first.
    go.AddComponent<engine::SkeletonAfterimage>()->SetEnabled(false);
    AddSkinDressing(go, weapon);
}

// The id picks the skeleton "Wp/<id>" as well as the extras. Bare fists return early and get no
// SpecialPlayer at all, so code that looks for one on a weapon skeleton must allow for its
// absence. The other weapons get the first glow, while the second glow and the special part depend
// on WeaponKind; without them those fields keep their initial values.
void BuildWeapon(engine::GameObject& go, int id) {
    BuildSkeleton(go, "Wp/" + std::to_string(id), id);
    if (id == WeaponKind::kPunch) return;
    auto* parts = go.AddComponent<SpecialPlayer>();
    engine::Transform* self = &go.transform();
    parts->EffFullWeapon1 = Effect("EffFullWeapon1", "eff_full_weapon", {1.2f, 1.6f}, {0.f, 0.8f, 0.f}, self);
    if (WeaponKind::HasSecondGlow(id))
        parts->EffFullWeapon2 = Effect("EffFullWeapon2", "eff_full_weapon", {0.6f, 0.6f}, {0.5f, 0.9f, 0.f}, self);
    if (WeaponKind::HasSpecial(id))
        parts->special = Effect("special", "eff_special", {0.5f, 0.5f}, {0.55f, 0.7f, 0.f}, self);
}

// A mark worn on the hero or shown by it; the marks that are shown and gone remove themselves.
void Mark(engine::GameObject& go, const std::string& sprite, engine::Vector2 size, float lifetime = 0.f) {
    go.AddComponent<engine::Sprite>(kHeroSprites, sprite, size)->SetSortingOrder(3);
    // Zero, the default, sets no timer, and the mark stays until something else removes it. Among
    // the marks registered below only the blood splash passes a time.
    if (lifetime > 0.f) engine::Destroy(&go, lifetime);
}

void RegisterEffects() {
    engine::Resources::RegisterIfAbsent("Eff/EffFire", [](engine::GameObject& go) {
        Mark(go, "eff_fire", {0.7f, 1.2f});
    });
    engine::Resources::RegisterIfAbsent("Eff/EffSock", [](engine::GameObject& go) {
        Mark(go, "eff_sock", {0.6f, 0.3f});
    });
    engine::Resources::RegisterIfAbsent("Eff/EffSlow", [](engine::GameObject& go) {
        Mark(go, "eff_slow", {0.8f, 0.3f});
    });
    engine::Resources::RegisterIfAbsent("Eff/EffLevelUp", [](engine::GameObject& go) {
        Mark(go, "eff_levelup", {1.4f, 1.8f});
    });
    engine::Resources::RegisterIfAbsent("Eff/EffHp", [](engine::GameObject& go) { Mark(go, "eff_hp", {1.2f, 1.2f}); });
    engine::Resources::RegisterIfAbsent(kBloodForce, [](engine::GameObject& go) {
        Mark(go, "blood_force", {0.5f, 0.25f}, kSplashTime);
        // Grows from its built size to 1.6 times that: 0.5 by 0.25 becomes 0.8 by 0.4 over the
        // half second it lives.
        engine::Tween::Scale(&go.transform(), 1.6f, kSplashTime);
    });
    engine::Resources::RegisterIfAbsent(kShieldBlock, [](engine::GameObject& go) {
        Mark(go, "shield_block", {5.2f, 0.4f});
    });
    engine::Resources::RegisterIfAbsent(
        kHeroBlood, [](engine::GameObject& go) { BuildFloatingNumber(go, 0, "", kHeroHitColor, 0.4f); });
    engine::Resources::RegisterIfAbsent(
        kCoinText, [](engine::GameObject& go) { BuildFloatingNumber(go, 1, "", kCoinColor, 0.35f); });
    engine::Resources::RegisterIfAbsent(
        kGemText, [](engine::GameObject& go) { BuildFloatingNumber(go, 2, "+4", kGemColor, 0.35f); });
}

// The hero's own reference comes first, and the search by tag is the fallback. What the search
// finds is not stored on the hero, so a hero without the reference searches again at each event.
// The result may be null, and callers have to check it.
UIGamePlayController* Driver(PlayerController& hero) {
    if (UIGamePlayController* driver = hero._UIGamePlay.get()) return driver;
    engine::GameObject* go = engine::GameObject::FindWithTag("UIGamePlay");
    return go ? go->GetComponent<UIGamePlayController>() : nullptr;
}

// Unlike the parts made by Effect, it hangs on the hero rather than on a weapon skeleton, so it
// outlasts a change of weapon. Order 0 puts it behind the skeleton's 1, and it starts hidden.
engine::GameObject* WornMark(PlayerController& hero, const std::string& name, const std::string& sprite) {
    engine::GameObject* go = engine::GameObject::Create(name, hero.transform());
    go->transform().SetLocalPosition({0.f, 0.7f, 0.f});
    go->AddComponent<engine::Sprite>(kHeroSprites, sprite, engine::Vector2{1.1f, 1.6f})->SetSortingOrder(0);
    go->SetActive(false);
    return go;
}

// Weapons may share an icon, so each name is added only once, in order of first appearance. The
// comparison is between a string and a C string, so it goes by text and not by address; the table
// must therefore hold no null names.
void RegisterSkillIcons() {
    std::vector<std::string> names{"btn_skill", "skill_cd"};
    for (const auto& weapon : IconSkillController::nameSpriteSkillHero)
        for (const char* name : weapon)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    engine::SpriteCollection::Register(kSkillIcons, names);
}

} // namespace

// Each call adds three more handlers, so linking the same hero twice would make one death call
// Lose twice. The handlers capture nothing: they get the hero as an argument and look up the
// driver at that moment, so a hero can be linked before its driver exists. Without a driver the
// event is logged and otherwise dropped.
void LinkHero(PlayerController& hero) {
    hero.Died.Add([](PlayerController& h) {
        if (UIGamePlayController* driver = Driver(h))
            driver->Lose();
        else
            engine::Log::Error("hero: died with no play-scene driver to lose the run");
    });
    hero.SpecialGaugeChanged.Add([](PlayerController& h) {
        if (UIGamePlayController* driver = Driver(h))
            driver->SetClipSpecial();
        else
            engine::Log::Error("hero: the zodiac gauge has no play-scene driver to redraw it");
    });
    hero.TutorialSkillDone.Add([](PlayerController& h) {
        if (UIGamePlayController* driver = Driver(h))
            driver->StartInstanceStage1();
        else
            engine::Log::Error("hero: the tutorial's skill step has no play-scene driver to start");
    });
}

// Call it after RegisterHeroTemplates, since the first five fields are loaded by path.
void AddHeroEffects(PlayerController& hero) {
    const auto fill = [](PlayerController::Template& field, const char* path) {
        if (!field) field = engine::Resources::Load(path);
    };
    fill(hero.blood, kHeroBlood);
    fill(hero.bloodForce, kBloodForce);
    fill(hero.tmC, kCoinText);
    fill(hero.tmG, kGemText);
    fill(hero.bigShieldBlock, kShieldBlock);
    // The two marks are live objects made at once under this hero, not templates to copy later.
    // The checks keep a second call from stacking another pair on it.
    if (!hero.effDef) hero.effDef = WornMark(hero, "EffDef", "eff_def");
    if (!hero.effAtk) hero.effAtk = WornMark(hero, "EffAtk", "eff_atk");
}

// Templates go in through RegisterIfAbsent, so an entry registered earlier under the same path is
// kept and every play scene can call this.
void RegisterHeroTemplates() {
    // The builders above refer to these sprites by name, so a new mark needs its sprite in this
    // list as well.
    engine::SpriteCollection::Register(
        kHeroSprites,
        {"ground",          "shadow",      "joystick",     "thumb",     "light",    "arrow",      "btn_attack",
         "btn_gun",         "btn_jump",    "btn_skill",    "bar_frame", "bar_hp",   "bar_charge", "pip",
         "eff_full_weapon", "eff_special", "eff_charge",   "eff_fire",  "eff_sock", "eff_slow",   "eff_levelup",
         "eff_hp",          "blood_force", "shield_block", "eff_def",   "eff_atk",  "potion",     "pistol"});
    RegisterSkillIcons();
    RegisterZodiacTemplates();
    // The id is captured by value: the builder runs later, when the loop variable is gone.
    for (int id = 0; id < WeaponKind::kCount; ++id)
        engine::Resources::RegisterIfAbsent("Wp/" + std::to_string(id),
                                            [id](engine::GameObject& go) { BuildWeapon(go, id); });
    for (int id = 0; id < GunKind::kCount; ++id) {
        // One string serves as both resource path and skeleton name, so "Gun/3" builds the
        // skeleton "Gun/3". The shots also live under "Gun/", but with words after the slash, so
        // they do not collide with the numbers.
        const std::string name = "Gun/" + std::to_string(id);
        engine::Resources::RegisterIfAbsent(name, [name](engine::GameObject& go) { BuildSkeleton(go, name, -1); });
    }
    engine::Resources::RegisterIfAbsent(kChargeEffect, [](engine::GameObject& go) {
        go.AddComponent<engine::Sprite>(kHeroSprites, "eff_charge", engine::Vector2{0.5f, 0.5f})->SetSortingOrder(3);
    });
    RegisterEffects();
    RegisterCombatFeedbackTemplates();
    RegisterProjectileTemplates();
    // Puts in place the paths that AddHeroGuns loads, so this one call prepares a hero's guns as
    // well as its effects.
    RegisterGunTemplates();
    RegisterSkillTemplates();
    HeroSkeletonRules::CheckWhenLoaded();
}

} // namespace content
