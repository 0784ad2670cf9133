/*
 * Measures a Catmull-Rom curve once, when built, and then finds points on it by distance. The
 * constructor samples the curve with Evaluate into two tables of equal length, params_ and
 * lengths_. PointAt searches lengths_ for the wanted distance, turns it back into a curve
 * parameter and evaluates the curve there.
 */
#include "platform/tween/CatmullRomPath.h"

#include "platform/tween/TweenMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Three points with resolution 10 give 2 segments and 21 samples, counting the one at 0. Evaluate
// already runs in here, so points_ must be filled before the loop.
CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution) : points_(std::move(points)) {
    const int segments = static_cast<int>(points_.size()) - 1;
    const int steps = std::max(1, resolution);
    params_.push_back(0.f);
    lengths_.push_back(0.f);
    Vector3 last = points_.front();
    for (int seg = 0; seg < segments; ++seg)
        for (int i = 1; i <= steps; ++i) {
            const float s = static_cast<float>(seg) + static_cast<float>(i) / static_cast<float>(steps);
            const Vector3 p = Evaluate(s);
            params_.push_back(s);
            lengths_.push_back(lengths_.back() + Vector3::Distance(last, p));
            last = p;
        }
}

Vector3 CatmullRomPath::Evaluate(float s) const {
    const int last = static_cast<int>(points_.size()) - 1;
    // The last point belongs to the segment before it: with three points, s = 2 gives i = 1 and u
    // = 1, which keeps i + 1 in range.
    const int i = std::clamp(static_cast<int>(std::floor(s)), 0, last - 1);
    const float u = s - static_cast<float>(i);
    // The end points stand in for the missing neighbours, so the curve starts and ends on them.
    const Vector3 p0 = points_[static_cast<size_t>(std::max(i - 1, 0))];
    const Vector3 p1 = points_[static_cast<size_t>(i)];
    const Vector3 p2 = points_[static_cast<size_t>(i + 1)];
    const Vector3 p3 = points_[static_cast<size_t>(std::min(i + 2, last))];
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    // Written as a negation so that NaN also gives the first point.
    if (!(fraction > 0.f)) return points_.front();
    if (fraction >= 1.f) return points_.back();
    const float want = fraction * length();
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    // When all points coincide the search stops at index 0; starting from 1 keeps lo from wrapping
    // below zero.
    const size_t hi = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    // Samples at the same distance have no span to divide by, so the lower one is taken.
    const float k = span > 0.f ? (want - lengths_[lo]) / span : 0.f;
    return Evaluate(tweenmath::Lerp(params_[lo], params_[hi], k));
}

} // namespace engine
