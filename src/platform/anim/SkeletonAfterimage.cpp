#include "platform/anim/SkeletonAfterimage.h"

#include "platform/core/Transform.h"

namespace engine {

void SkeletonAfterimage::LateUpdate() {
    if (frame_++ % kFramesApart != 0) return;
    trail_.push_back(transform()->position());
    if (trail_.size() > kImages) trail_.pop_front();
}

// A trail left from an earlier run would flash at old places when the afterimage comes back.
void SkeletonAfterimage::OnDisable() {
    trail_.clear();
    frame_ = 0;
}

} // namespace engine
