/*
 * Reduces a camera to a centre and a scale, which ToScreen and FromScreen apply in opposite
 * directions. The result is a snapshot: later camera changes need a new call to Of.
 */
#include "platform/core/ScreenSpace.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>

namespace engine {
namespace {
// Remembers the last camera warned about, so a bad one is not logged on every call; it is only
// compared, never dereferenced.
thread_local const Camera* warnedCamera = nullptr;
} // namespace

ScreenSpace ScreenSpace::Of(DrawSpace space) {
    const Camera* camera = space == DrawSpace::Ui ? Camera::ui() : Camera::main();
    if (camera && !(std::isfinite(camera->orthographicSize) && camera->orthographicSize > 0.f)) {
        if (camera != warnedCamera)
            Log::Warn("camera {} has orthographicSize {}: drawing as without it", camera->gameObject()->name(),
                      camera->orthographicSize);
        warnedCamera = camera;
        camera = nullptr;
    }
    // The orthographic size is half the visible height: size 5 on a 720 pixel screen gives 72
    // pixels per unit.
    if (camera) return {camera->center(), Screen::height / (2.f * camera->orthographicSize)};
    if (space == DrawSpace::Ui) return {{}, 1.f};
    return {{}, Screen::height / (2.f * Camera().orthographicSize)}; // a camera of the default size
}

Vector2 ScreenSpace::ToScreen(Vector2 p) const {
    // With that scale and centre 0, point (1, 1) lands at (712, 288) on 1280x720.
    return {(p.x - center_.x) * pixelsPerUnit_ + Screen::width * 0.5f,
            Screen::height * 0.5f - (p.y - center_.y) * pixelsPerUnit_};
}

Vector2 ScreenSpace::FromScreen(Vector2 screen) const {
    return {(screen.x - Screen::width * 0.5f) / pixelsPerUnit_ + center_.x,
            (Screen::height * 0.5f - screen.y) / pixelsPerUnit_ + center_.y};
}

} // namespace engine
