#pragma once
// A fading line behind its moving object: the positions it passed through in the last `time` seconds of scaled
// time, drawn from the newest (full width and colour) to the oldest (none).
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"

#include <deque>
#include <string>

namespace engine {

class TrailRenderer : public Component, public Drawable {
  public:
    float time = 0.2f;
    float width = 0.08f;
    Color color = Color::white();

    int pointCount() const { return static_cast<int>(points_.size()); }

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    bool SetSortingLayerName(const std::string& name) { return layer_.Set(name); }
    const std::string& sortingLayerName() const { return layer_.name(); }
    int sortingLayer() const override { return layer_.value(); }

    void LateUpdate() override;
    void Draw(Canvas& canvas) override;

  private:
    struct Point {
        Vector2 at;
        double when;
    };
    std::deque<Point> points_;
    int sortingOrder_ = 0;
    SortingLayerName layer_;
};

} // namespace engine
