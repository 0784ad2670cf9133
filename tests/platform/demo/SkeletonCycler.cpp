/*
 * Start plays the first animation, and each completed loop is then counted, recorded by name and
 * followed by the next through PlayNext.
 */
#include "SkeletonCycler.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

namespace testing_support {

void SkeletonCycler::Start() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    if (!anim || !anim->valid()) return;
    // Set before the first PlayNext, so that no completion is missed.
    anim->state.OnComplete([this](engine::TrackEntry& entry) {
        ++completed_;
        names_.push_back(entry.animationName());
        PlayNext();
    });
    PlayNext();
}

void SkeletonCycler::PlayNext() {
    auto* anim = GetComponent<engine::SkeletonAnimation>();
    const auto& animations = anim->skeleton.data()->animations;
    if (animations.empty()) return;
    // The modulo wraps round: with two animations, a next_ of 2 plays the first again.
    anim->state.SetAnimation(0, animations[next_ % animations.size()].name, true);
    ++next_;
}

} // namespace testing_support
