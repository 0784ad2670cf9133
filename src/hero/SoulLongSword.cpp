/*
 * Picks the sword's sprite by weapon tier once, then leaves an endless tween to do the hovering.
 */
#include "hero/SoulLongSword.h"

#include "combat/WeaponTier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

void SoulLongSword::Start() {
    if (auto* look = gameObject()->GetComponentInChildren<engine::Sprite>())
        look->SetSprite(nameSword[static_cast<std::size_t>(WeaponTier(kBlade))]);
    else
        engine::Log::Error("soul sword without a sprite; it keeps its look");
    // The goal is fixed from the height at start: from y 2 it rises to 2.4 in one second and sinks
    // back in the next.
    engine::Tween::MoveY(transform(), transform()->position().y + kBob, kBobTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
