#include "platform/anim/SkeletonAnimationSystem.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

// The system dies with the world, so its step never outlives this service.
SkeletonAnimationSystem::SkeletonAnimationSystem() {
    World::Current().AddSystem(FramePhase::Animate, [this] { Step(Time::deltaTime); });
}

void SkeletonAnimationSystem::Add(SkeletonAnimation* skeleton) { skeletons_.emplace_back(skeleton); }

void SkeletonAnimationSystem::Step(float deltaTime) {
    // Skeletons woken by handlers during the step join from the next frame.
    const size_t count = skeletons_.size();
    for (size_t i = 0; i < count; ++i)
        if (SkeletonAnimation* s = skeletons_[i].get(); s && s->isActiveAndEnabled()) s->Advance(deltaTime);
    std::erase_if(skeletons_, [](const WeakRef<SkeletonAnimation>& s) { return !s; });
}

} // namespace engine
