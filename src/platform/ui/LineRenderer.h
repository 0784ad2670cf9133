#pragma once
// A straight line between two end points in world space (a beam): drawn as set, whatever its object does, as wide
// as `startWidth` at point 0 and `endWidth` at point 1. Its texture is drawn as bright marks along it:
// `textureScale.x` marks over its length, shifted by `textureOffset.x` of a mark, so a scrolling offset makes the
// marks travel.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"

#include <array>
#include <string>

namespace engine {

class LineRenderer : public Component, public Drawable {
  public:
    static constexpr int kPositions = 2;

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();
    Vector2 textureScale{0.f, 1.f}; // no marks until set
    Vector2 textureOffset{};

    void SetWidth(float w) { startWidth = endWidth = w; }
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
