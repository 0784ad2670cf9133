#pragma once
// A 1280x720 picture in memory with SDL's software renderer over it, for benchmarks that draw without a window;
// in the pixel format of a window on a 24-bit X display (RGB888), so blits take the same paths.
#include "platform/core/Camera.h"

#include <SDL.h>

class OffscreenTarget {
  public:
    OffscreenTarget()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::width, engine::Screen::height, 32,
                                                  SDL_PIXELFORMAT_RGB888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~OffscreenTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // nullptr when SDL could make no software renderer.
    SDL_Renderer* renderer() const { return renderer_; }
    // The picture, for a canvas that fills shapes straight into it as in a window.
    SDL_Surface* surface() const { return surface_; }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
