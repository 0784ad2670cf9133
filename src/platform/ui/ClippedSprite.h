#pragma once
// A sprite showing only part of itself: the bars of health, charge and cooldown. The clip rectangle
// is in fractions of the sprite (x from the left, y from the bottom, before flips). It may reach past
// the sprite, and bars rely on that: they slide it off an edge (x from -1 for empty to 0 for full) and
// only the overlap with the sprite shows.
#include "platform/ui/Sprite.h"

namespace engine {

struct ClipRect {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
    constexpr bool operator==(const ClipRect&) const = default;
    bool empty() const { return width <= 0.f || height <= 0.f; }
};

class ClippedSprite : public Sprite {
  public:
    using Sprite::Sprite;

    ClipRect clipRect() const { return clip_; }
    // Negative or not-a-number values are logged and the rectangle stays.
    void SetClipRect(float x, float y, float width, float height);
    void SetClipRect(ClipRect r) { SetClipRect(r.x, r.y, r.width, r.height); }
    // The shown part: the clip rectangle cut to the sprite (0..1 each way), flips applied.
    ClipRect visibleRect() const;

    // The shown part filled, the whole sprite outlined.
    void Draw(Canvas& canvas) override;

  private:
    ClipRect clip_;
};

} // namespace engine
