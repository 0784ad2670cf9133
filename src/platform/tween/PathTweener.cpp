/*
 * Builds the curve when the tween begins, since it starts from the object's position at that
 * moment, and then moves the object along it by fraction of length.
 */
#include "platform/tween/PathTweener.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

PathTweener::PathTweener(float duration, Transform* transform, std::vector<Vector3> waypoints, PathOptions options)
    : Tweener(duration), transform_(transform), waypoints_(std::move(waypoints)), options_(options) {}

bool PathTweener::Begin() {
    std::vector<Vector3> points{transform_->position()};
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_.emplace(std::move(points), options_.resolution);
    return true;
}

void PathTweener::Apply(float p) {
    // Overshooting curves are held at the ends of the path.
    const float at = std::clamp(p, 0.f, 1.f);
    const Vector3 here = path_->PointAt(at);
    transform_->SetPosition(here);
    if (!options_.orientToPath) return;
    Vector3 dir = path_->PointAt(std::min(1.f, at + options_.lookAhead)) - here;
    // At the end of the path the point ahead is the same as here, so the direction comes from the
    // point behind.
    if (dir.magnitude() < 1e-6f) dir = here - path_->PointAt(std::max(0.f, at - options_.lookAhead));
    // With no direction to be had, the object keeps its rotation.
    if (dir.magnitude() < 1e-6f) return;
    transform_->SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
}

} // namespace engine
