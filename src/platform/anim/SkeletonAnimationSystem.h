#pragma once
// Advances this world's skeletons once a frame, in the animation phase, in the order they woke.
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"

#include <vector>

namespace engine {

class SkeletonAnimation;

class SkeletonAnimationSystem : public WorldService {
  public:
    SkeletonAnimationSystem();
    static SkeletonAnimationSystem& Current() { return World::Current().Service<SkeletonAnimationSystem>(); }

    void Add(SkeletonAnimation* skeleton);
    // Advances every active, enabled skeleton by `deltaTime` seconds of game time.
    void Step(float deltaTime);

  private:
    std::vector<WeakRef<SkeletonAnimation>> skeletons_;
};

} // namespace engine
