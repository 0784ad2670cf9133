/*
 * Finds the first enabled camera of each kind and converts between screen pixels and camera units,
 * both ways around the shaken centre.
 */
#include "platform/core/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {

Camera* FirstCamera(bool ui) {
    Camera* found = nullptr;
    World::Current().ForEachObjectOfType<Camera>([&found, ui](Component*, Camera* c) {
        // The visit goes on after a match, so the test of found keeps the first one.
        if (!found && c->isUiCamera == ui && c->enabled()) found = c;
    });
    return found;
}

} // namespace

Camera* Camera::main() { return FirstCamera(false); }

Camera* Camera::ui() { return FirstCamera(true); }

Vector2 Camera::center() const {
    const Vector3 p = transform()->position();
    return {p.x + shakeOffset.x, p.y + shakeOffset.y};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 c = center();
    // Maps pixels to -1..1 across the screen: x = 960 gives 960 / 1280 * 2 - 1 = 0.5, which at
    // size 3.6 (half width 6.4) is 3.2 units right of the centre.
    const float sx = screen.x / Screen::width * 2.f - 1.f;
    const float sy = 1.f - screen.y / Screen::height * 2.f;
    return {c.x + sx * halfWidth(), c.y + sy * halfHeight()};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    const Vector2 c = center();
    const float sx = (world.x - c.x) / halfWidth();
    const float sy = (world.y - c.y) / halfHeight();
    return {(sx + 1.f) * 0.5f * Screen::width, (1.f - sy) * 0.5f * Screen::height};
}

} // namespace engine
