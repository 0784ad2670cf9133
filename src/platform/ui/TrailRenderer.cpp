/*
 * Records the object's position at each LateUpdate and draws the stored points as joined segments
 * that thin and fade with age.
 */
#include "platform/ui/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble;
    const Vector3 at = transform()->position();
    points_.push_back({{at.x, at.y}, now});
    // Points are added in time order, so the expired ones are all at the front.
    while (!points_.empty() && now - points_.front().when > static_cast<double>(time))
        points_.pop_front();
}

void TrailRenderer::Draw(Canvas& canvas) {
    if (!isActiveAndEnabled() || points_.size() < 2 || time <= 0.f) return;
    const double now = Time::timeAsDouble;
    for (size_t i = 1; i < points_.size(); ++i) {
        // The newer end sets the segment's look: with time 2, an age of 0.5 gives 0.75 of the
        // width and alpha.
        const float fresh = 1.f - static_cast<float>(now - points_[i].when) / time;
        if (fresh <= 0.f) continue;
        canvas.Line(DrawSpace::World, points_[i - 1].at, points_[i].at, width * fresh,
                    {color.r, color.g, color.b, color.a * fresh});
    }
}

} // namespace engine
