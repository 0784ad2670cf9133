#pragma once
// A canvas that draws nothing: for runs that want the render pass's work (ordering, text reports) without
// pixels, such as benchmarks and headless checks.
#include "platform/core/Canvas.h"

namespace engine {

class NullCanvas : public Canvas {
  public:
    void FillRect(DrawSpace, Vector2, Vector2, float, Color) override {}
    void StrokeRect(DrawSpace, Vector2, Vector2, float, Color) override {}
    void Line(DrawSpace, Vector2, Vector2, float, Color) override {}
    void Circle(DrawSpace, Vector2, float, Color, bool) override {}
    void Polygon(DrawSpace, std::span<const Vector2>, Color) override {}
    void Text(DrawSpace, Vector2, const std::string&, float, Color, TextAlign) override {}
    void PushClip(DrawSpace, Vector2, Vector2) override {}
    void PopClip() override {}
};

} // namespace engine
