/*
 * Draws a beam from two stored end points and lays evenly spaced bright discs over it, placed by
 * the texture offset. SetPosition only stores; Draw reads the points and the public fields afresh,
 * so a change shows at the next draw.
 */
#include "platform/ui/LineRenderer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// More marks than this along one line would only blur into the line itself.
constexpr int kMostMarks = 64;
} // namespace

void LineRenderer::SetPosition(int index, Vector3 at) {
    if (index < 0 || index >= kPositions) {
        Log::Error("line renderer: no end point {} (0 or 1)", index);
        return;
    }
    points_[static_cast<std::size_t>(index)] = at;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= kPositions) return {};
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::Draw(Canvas& canvas) {
    const float width = (startWidth + endWidth) / 2.f;
    if (!isActiveAndEnabled() || width <= 0.f) return;
    const Vector2 from(points_[0]);
    const Vector2 to(points_[1]);
    canvas.Line(DrawSpace::World, from, to, width, color);
    const int marks = std::min(kMostMarks, static_cast<int>(std::ceil(std::fabs(textureScale.x))));
    if (marks <= 0) return;
    // Only the fraction of the offset counts, and floor keeps it from 0 up to 1 for negative
    // offsets too: -0.25 gives 0.75.
    const float shift = textureOffset.x - std::floor(textureOffset.x);
    const Color bright{1.f, 1.f, 1.f, color.a};
    for (int m = 0; m < marks; ++m) {
        // Four marks with a shift of 0.25 sit at 0.1875, 0.4375, 0.6875 and 0.9375; a growing
        // offset moves them towards point 0.
        const float at = (static_cast<float>(m) + 1.f - shift) / static_cast<float>(marks);
        if (at < 0.f || at > 1.f) continue;
        canvas.Circle(DrawSpace::World, from + (to - from) * at, std::max(startWidth, endWidth) * 0.3f, bright, true);
    }
}

} // namespace engine
