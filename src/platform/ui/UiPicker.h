#pragma once
// Which hit box a screen point lands on.
#include "platform/core/Vec.h"

#include <cstdint>

namespace engine {

class UiHitBox;

class UiPicker {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The enabled hit box under a screen point (pixels, origin top-left) whose object's layer is in
    // the mask, topmost first: UI boxes above world ones, then the higher sorting order, then the one
    // made later. UI boxes are reached through the UI camera and world boxes through the world camera;
    // without such a camera those boxes are out of reach. nullptr when nothing is hit.
    static UiHitBox* Pick(Vector2 screen, uint32_t layerMask = kAllLayers);
};

} // namespace engine
