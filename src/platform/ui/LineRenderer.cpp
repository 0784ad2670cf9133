#include "platform/ui/LineRenderer.h"

#include "platform/core/Log.h"

namespace engine {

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
    if (!isActiveAndEnabled() || width <= 0.f) return;
    canvas.Line(DrawSpace::World, Vector2(points_[0]), Vector2(points_[1]), width, color);
}

} // namespace engine
