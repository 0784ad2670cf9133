/*
 * Dresses the two blades and the base in the sprites of one index, then sets the blades turning on
 * endless tweens.
 */
#include "hero/Skill3Xoay.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

#include <algorithm>

namespace {

void Show(engine::GameObject* go, const std::string& sprite) {
    engine::Sprite* look = go ? go->GetComponent<engine::Sprite>() : nullptr;
    if (look)
        look->SetSprite(sprite);
    else
        engine::Log::Error("spin skill: a part without a sprite; it keeps its look");
}

void Turn(engine::GameObject* go, float degrees) {
    if (!go) return;
    // FastBeyond360 makes the tween travel the whole angle; by the shortest way 360 degrees would
    // be no turn at all. A missing part is skipped.
    engine::Tween::LocalRotate(&go->transform(), degrees, Skill3Xoay::kTurnTime, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

} // namespace

void Skill3Xoay::Start() {
    SetIndex();
    Turn(Up1.get(), 360.f);
    Turn(Up2.get(), -315.f);
}

void Skill3Xoay::SetIndex() {
    // The index is held to the arrays' range: -1 reads entry 0 and 9 reads entry 5.
    const auto i = static_cast<std::size_t>(std::clamp(indexXoay, 0, static_cast<int>(nameSpriteUP.size()) - 1));
    Show(Up1.get(), nameSpriteUP[i]);
    Show(Up2.get(), nameSpriteUP[i]);
    Show(Under.get(), nameSpriteUnder[i]);
}
