#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->width_ = width;
    w->height_ = height;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        Log::Error("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(w->renderer_, width, height);
    return w;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) return false;
    return true;
}

void Window::Present() {
    SDL_RenderPresent(renderer_);
    SDL_SetRenderDrawColor(renderer_, 24, 26, 32, 255);
    SDL_RenderClear(renderer_);
}

bool Window::SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    const bool ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) Log::Error("cannot write the screenshot {}: {}", pngPath, IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
