/*
 * Starts one relative, linear tween that restarts without end, so the turning speed stays even.
 */
#include "play/EndlessRotate.h"

#include "platform/tween/Tween.h"

void EndlessRotate::Start() {
    engine::Tween::Rotate(transform(), -360.f, kTurnTime, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}
