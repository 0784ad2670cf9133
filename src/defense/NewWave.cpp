/*
 * Chains the banner's stages through callbacks: the end of the intro leads to Complete, a delayed
 * call to Fly, and the end of the tween to the object's removal.
 */
#include "defense/NewWave.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"

#include <string>

void NewWave::Start() {
    engine::SkeletonAnimation* sk = skeletonA.get();
    if (!sk) {
        // Without its intro there is nothing to wait for.
        engine::Log::Error("wave banner without a skeleton; it flies at once");
        Fly();
        return;
    }
    sk->state.OnComplete([this](engine::TrackEntry& entry) { Complete(entry); });
}

void NewWave::Complete(engine::TrackEntry& entry) {
    // The second animation loops and completes again on each pass; without this test every pass
    // would schedule another Fly.
    if (entry.animationName() == "animation2") return;
    if (engine::TextMesh* text = textMeshWave.get()) {
        text->gameObject()->SetActive(true);
        text->SetText(std::to_string(numberWave));
    }
    if (engine::SkeletonAnimation* sk = skeletonA.get()) sk->state.SetAnimation(0, "animation2", true);
    Invoke("Fly", kFlyAfter, [this] { Fly(); });
}

void NewWave::Fly() {
    engine::Transform& t = *transform();
    // Scaled to world units: a banner at scale 0.5 rises 1.5.
    const float rise = kRise * t.lossyScale().y;
    engine::Tween::MoveY(&t, t.position().y + rise, kFlyTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([go = engine::WeakRef<engine::GameObject>(gameObject())] {
            // The banner may be destroyed before the tween ends, hence the weak reference.
            if (go) engine::Destroy(go.get());
        });
}
