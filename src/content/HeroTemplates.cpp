/*
 * Registers builder functions under resource paths, to be run when a template is needed. The
 * weapon and gun templates share BuildSkeleton, and BuildWeapon adds glow effects on top for
 * weapons above 0. Everything passes through Keep, so calling the registration again leaves
 * existing templates alone.
 */
#include "content/HeroTemplates.h"

#include "hero/HeroSkeletonRules.h"
#include "hero/SpecialPlayer.h"
#include "platform/anim/SkeletonAfterimage.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include <functional>
#include <string>

namespace content {
namespace {

// These counts are the ends of the registration loops, so ids run from 0 to one less.
constexpr int kWeapons = 12;
constexpr int kGuns = 11;

engine::GameObject* Effect(const std::string& name, const std::string& sprite, engine::Vector2 size, engine::Vector3 at,
                           engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::Sprite>(kHeroSprites, sprite, size)->SetSortingOrder(2);
    // Effects start hidden; SpecialPlayer holds the pointers through which they can be shown.
    go->SetActive(false);
    return go;
}

void BuildSkeleton(engine::GameObject& go, const std::string& dataName) {
    go.AddComponent<engine::SkeletonAnimation>(dataName)->sorting = 1;
    // The afterimage is present on every skeleton but switched off until something enables it.
    go.AddComponent<engine::SkeletonAfterimage>()->SetEnabled(false);
}

void BuildWeapon(engine::GameObject& go, int id) {
    BuildSkeleton(go, "Wp/" + std::to_string(id));
    // Weapon 0 is a bare skeleton without a SpecialPlayer, so code that looks for one on a weapon
    // must allow for null.
    if (id == 0) return;
    auto* parts = go.AddComponent<SpecialPlayer>();
    engine::Transform* self = &go.transform();
    parts->EffFullWeapon1 = Effect("EffFullWeapon1", "eff_full_weapon", {1.2f, 1.6f}, {0.f, 0.8f, 0.f}, self);
    // The heaviest weapons wear a second glow at their full level.
    if (id >= 7)
        parts->EffFullWeapon2 = Effect("EffFullWeapon2", "eff_full_weapon", {0.6f, 0.6f}, {0.5f, 0.9f, 0.f}, self);
    // These ids are all below 7, so no weapon has both this effect and the second glow: weapon 5
    // gets one glow and the special, weapon 7 two glows, weapon 3 a single glow.
    if (id == 1 || id == 2 || id == 5)
        parts->special = Effect("special", "eff_special", {0.5f, 0.5f}, {0.55f, 0.7f, 0.f}, self);
}

// Keeps a template that is already there: a play scene may hold on to it across scene loads.
void Keep(const std::string& path, std::function<void(engine::GameObject&)> build) {
    if (!engine::Resources::Exists(path)) engine::Resources::Register(path, std::move(build));
}

} // namespace

void RegisterHeroTemplates() {
    engine::SpriteCollection::Register(kHeroSprites,
                                       {"ground", "shadow", "joystick", "thumb", "light", "arrow", "btn_attack",
                                        "btn_gun", "btn_jump", "btn_skill", "bar_frame", "bar_hp", "bar_charge", "pip",
                                        "eff_full_weapon", "eff_special", "eff_charge"});
    for (int id = 0; id < kWeapons; ++id)
        Keep("Wp/" + std::to_string(id), [id](engine::GameObject& go) { BuildWeapon(go, id); });
    for (int id = 0; id < kGuns; ++id) {
        const std::string name = "Gun/" + std::to_string(id);
        // The name is captured by value because the builder outlives this loop.
        Keep(name, [name](engine::GameObject& go) { BuildSkeleton(go, name); });
    }
    Keep(kChargeEffect, [](engine::GameObject& go) {
        go.AddComponent<engine::Sprite>(kHeroSprites, "eff_charge", engine::Vector2{0.5f, 0.5f})->SetSortingOrder(3);
    });
    // Comes last, so that the check finds every skeleton path registered.
    HeroSkeletonRules::CheckRegistered();
}

} // namespace content
