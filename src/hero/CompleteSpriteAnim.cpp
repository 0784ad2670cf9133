/*
 * Destroys the effect's object on the first completed clip, whichever clip that is, so an effect
 * made of several clips would end after one.
 */
#include "hero/CompleteSpriteAnim.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteAnimator.h"

void CompleteSpriteAnim::Start() {
    engine::SpriteAnimator* animator = anim.get();
    if (!animator) {
        engine::Log::Error("effect \"{}\" has no sprite animator; it is removed at once", gameObject()->name());
        // With no animator no completion would ever arrive, and the object would stay in the
        // scene.
        engine::Destroy(gameObject());
        return;
    }
    animator->AddClipCompleted([this](engine::SpriteAnimator& a, const std::string& clip) { CompleteAnim(a, clip); },
                               this);
}

void CompleteSpriteAnim::CompleteAnim(engine::SpriteAnimator& /*animator*/, const std::string& /*clip*/) {
    engine::Destroy(gameObject());
}
