/*
 * Stacks a canvas on a software renderer on a surface in memory, then reads the drawn result back
 * as pixels or a PNG. Construction stops at the first failure and leaves canvas_ null, which
 * Attach, Detach and BeginFrame take as nothing to do; Pixel and Save need ready() to be true.
 */
#include "support/OffscreenPicture.h"

#include "platform/core/Camera.h"
#include "platform/render/RenderService.h"

#include <SDL_image.h>

namespace testing_support {

OffscreenPicture::OffscreenPicture()
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::width, engine::Screen::height, 32,
                                              SDL_PIXELFORMAT_RGB888)) {
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    canvas_ = std::make_unique<engine::SdlCanvas>(renderer_, [s = surface_] { return s; });
    canvas_->BeginFrame();
}

OffscreenPicture::~OffscreenPicture() {
    // Detached first so that the render service does not keep a pointer to a deleted canvas; the
    // rest goes in reverse order of creation.
    Detach();
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenPicture::Attach() {
    if (canvas_) engine::RenderService::Current().SetCanvas(canvas_.get());
}

void OffscreenPicture::Detach() {
    // A canvas that someone else has set since Attach is left in place.
    if (canvas_ && engine::RenderService::Current().canvas() == canvas_.get())
        engine::RenderService::Current().SetCanvas(nullptr);
}

void OffscreenPicture::BeginFrame() {
    if (canvas_) canvas_->BeginFrame();
}

uint32_t OffscreenPicture::Pixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    // The pitch counts bytes per row, so the row is found in bytes before it is read as 32-bit
    // pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

bool OffscreenPicture::Save(const std::string& png) {
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, png.c_str()) == 0;
}

} // namespace testing_support
