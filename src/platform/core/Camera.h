#pragma once
// Orthographic cameras. The world camera looks at the play field (its transform is the centre,
// orthographicSize half the visible height, shakeOffset added by camera shake); the UI camera maps
// UI units onto the screen the same way and is what taps on interface items are tested against.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"

namespace engine {

class Screen {
  public:
    static constexpr int width = 1280;
    static constexpr int height = 720;
};

class Camera : public Behaviour {
  public:
    float orthographicSize = 3.6f;
    Vector2 shakeOffset{};
    bool isUiCamera = false;

    static Camera* main(); // the first active world camera
    static Camera* ui();   // the first active UI camera

    Vector2 center() const;
    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * Screen::width / Screen::height; }
    // Screen pixels (origin top-left, y down) to and from this camera's units.
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
};

} // namespace engine
