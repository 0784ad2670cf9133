#pragma once
// A straight line between two end points in world space (a beam): drawn as set, whatever its object does.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"

#include <array>
#include <string>

namespace engine {

class LineRenderer : public Component, public Drawable {
  public:
    static constexpr int kPositions = 2;

    float width = 0.1f;
    Color color = Color::white();

    // End point INDEX (0 or 1); another index is logged and changes nothing.
    void SetPosition(int index, Vector3 at);
    Vector3 GetPosition(int index) const;
    int positionCount() const { return kPositions; }

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    bool SetSortingLayerName(const std::string& name) { return layer_.Set(name); }
    int sortingLayer() const override { return layer_.value(); }

    void Draw(Canvas& canvas) override;

  private:
    std::array<Vector3, kPositions> points_{};
    int sortingOrder_ = 0;
    SortingLayerName layer_;
};

} // namespace engine
