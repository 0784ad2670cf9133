#include "platform/anim/RagdollPart.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace engine {

void RagdollPart::Draw(Canvas& canvas) {
    const SkeletonAnimation* s = skeleton_.get();
    if (!s || !s->valid()) return;
    const Color base = ColorFromName(s->dataName());
    const Color tint = s->skeleton.color;
    const Vector3 scale = transform()->lossyScale();
    canvas.FillRect(DrawSpace::World, transform()->position(),
                    {size_.x * std::fabs(scale.x), size_.y * std::fabs(scale.y)}, transform()->rotation(),
                    {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
}

int RagdollPart::sortingOrder() const {
    const SkeletonAnimation* s = skeleton_.get();
    return s ? s->sortingOrder() : 0;
}

} // namespace engine
