#pragma once
// Afterimage of a skeleton: while this component is enabled the skeleton on the same object draws
// fading copies of itself where it was over the last few frames.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"

#include <deque>

namespace engine {

class SkeletonAfterimage : public Behaviour {
  public:
    static constexpr size_t kImages = 4;
    static constexpr int kFramesApart = 3;

    // Oldest first, in world units.
    const std::deque<Vector3>& trail() const { return trail_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    std::deque<Vector3> trail_;
    int frame_ = 0;
};

} // namespace engine
