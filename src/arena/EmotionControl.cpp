#include "arena/EmotionControl.h"

#include "arena/ArenaController.h"
#include "platform/tween/Tween.h"

engine::Vector3 EmotionControl::OpenPlace(int index) {
    return {static_cast<float>(index % kColumns) * kSpacing - 1.28f,
            -static_cast<float>(index / kColumns) * kSpacing - 0.62f, 0.f};
}

void EmotionControl::ShowEmotion() { MoveTo(OpenPlace(indexEmo)); }
void EmotionControl::HideEmotion() { MoveTo(kClosed); }

void EmotionControl::MakeEmo() {
    if (arena) arena->MakeEmo(indexEmo + 1);
}

void EmotionControl::MoveTo(engine::Vector3 to) {
    // A move still running ends at its place at once, and the new one starts from there.
    if (_moveEmo.IsActive()) _moveEmo.Complete();
    _moveEmo = engine::Tween::LocalMove(transform(), to, kSpeed).SetSpeedBased();
}
