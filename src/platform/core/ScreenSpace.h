#pragma once
// How a draw space maps onto the logical screen, for drawing and for picking alike (1280x720 pixels, origin top-left, y
// down). World space goes through Camera::main(); without a world camera, through a camera at the origin of the default
// size. UI space goes through Camera::ui(); without a UI camera, 1 UI unit is 1 pixel with the origin at the centre of
// the screen and y up.
#include "platform/core/Canvas.h"
#include "platform/core/Vec.h"

namespace engine {

class ScreenSpace {
  public:
    // The space as the cameras of this world frame it now.
    static ScreenSpace Of(DrawSpace space);

    Vector2 ToScreen(Vector2 p) const;
    // Screen pixels back to the space's units: what a tap at that pixel touches.
    Vector2 FromScreen(Vector2 screen) const;
    float ToPixels(float units) const { return units * pixelsPerUnit_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

  private:
    ScreenSpace(Vector2 center, float pixelsPerUnit) : center_(center), pixelsPerUnit_(pixelsPerUnit) {}
    Vector2 center_;
    float pixelsPerUnit_;
};

} // namespace engine
