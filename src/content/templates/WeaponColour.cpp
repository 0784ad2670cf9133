/*
 * Follows the hero's objects down to the blade's picture and tints the sprites under this object
 * with the colour found there, each time the component is enabled.
 */
#include "content/templates/WeaponColour.h"

#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr const char* kBladeSlot = "weapon";

} // namespace

// Each step hands its null on to the next, so a missing hero, controller, skeleton, slot or
// attachment ends as nullopt, just as a picture without a colour does.
std::optional<engine::Color> WeaponColour::OfHero() {
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    auto* player = hero ? hero->GetComponent<PlayerController>() : nullptr;
    engine::SkeletonAnimation* melee = player ? player->MeleeSkeleton() : nullptr;
    const engine::Slot* blade = melee ? melee->skeleton.FindSlot(kBladeSlot) : nullptr;
    const engine::Attachment* picture = blade ? blade->attachment() : nullptr;
    return picture ? picture->color : std::nullopt;
}

void WeaponColour::OnEnable() {
    const std::optional<engine::Color> colour = OfHero();
    if (!colour) return;
    for (engine::Sprite* sprite : gameObject()->GetComponentsInChildren<engine::Sprite>(true))
        sprite->SetBaseColor(*colour);
}
