#pragma once
// A 1280x720 picture in memory that a world draws its frames into, as the window's software renderer would: the
// window's own canvas over SDL's software renderer, shapes filled straight into the pixels. No display is needed.
#include "platform/render/SdlCanvas.h"

#include <SDL_render.h>
#include <SDL_surface.h>

#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

class OffscreenPicture {
  public:
    OffscreenPicture();
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // False when SDL could not make the picture or its renderer.
    bool ready() const { return canvas_ != nullptr; }
    // The frames of the world of this thread are drawn here from now on, each on a cleared picture, until Detach.
    void Attach();
    void Detach();
    // Clears the picture for the next frame.
    void BeginFrame();

    // 0xRRGGBB of a pixel, after what the renderer holds queued is drawn.
    uint32_t Pixel(int x, int y);
    // Writes the picture as a PNG, for a person to look at when a test fails.
    bool Save(const std::string& png);

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlCanvas> canvas_;
};

} // namespace testing_support
