#pragma once
// The tap target of an interface item: a box of a size around an offset from its object, turning and
// scaling with it, in UI or world space. Only an enabled box on an active object takes taps; the game
// refuses taps on a button by disabling its box, and a tap then reaches whatever lies below.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"

namespace engine {

class UiHitBox : public Component {
  public:
    UiHitBox() = default;
    explicit UiHitBox(Vector2 size, Vector2 offset = {}, DrawSpace space = DrawSpace::Ui);

    Vector2 size() const { return size_; }
    // Negative or not-a-number sizes are logged and ignored.
    void SetSize(Vector2 size);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    DrawSpace space() const { return space_; }
    void SetSpace(DrawSpace space) { space_ = space; }

    // Whether a point in the box's space (UI or world units) lies inside it; a box scaled to nothing
    // (a dialog still popping in from scale 0) holds no point.
    bool Contains(Vector2 point) const;

    // For the pick of the topmost box: the highest sorting order of what draws on the box's object,
    // or the box's own order when the object draws nothing.
    int sortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The first box of a world starts the interface events.
    void Awake() override;

  private:
    Vector2 size_ = Vector2::one();
    Vector2 offset_;
    DrawSpace space_ = DrawSpace::Ui;
    int sortingOrder_ = 0;
};

} // namespace engine
