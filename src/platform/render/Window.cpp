#include "platform/render/Window.h"

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderService.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/SdlCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace engine {
namespace {

// An accelerated renderer, unless the only one is an OpenGL drawing on the processor: SDL's software renderer
// is faster than that. Without a graphics device no other is possible, and none is tried. SDL_RENDER_DRIVER, when set,
// names the renderer to use and is not second-guessed. The software renderer is made without vsync, which SDL would
// only imitate with waits of whole milliseconds: the window loop keeps the frame rate itself (needsPacing).
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = forced && *forced;
    if (chosen && SDL_strcasecmp(forced, "software") == 0) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!chosen && !HasGraphicsDevice()) {
        Log::Info("no graphics device, drawing in software");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Info("no accelerated renderer ({}), drawing in software", SDL_GetError());
    } else if (const std::string gl = GlRendererOf(renderer); !chosen && IsSoftwareRasterizer(gl)) {
        Log::Info("the accelerated renderer is OpenGL on the processor ({}), drawing in software", gl);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer's picture goes straight to the window (shared memory on X11) rather than through
    // a texture of yet another renderer, which on a software OpenGL costs more than the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        Log::Error("cannot open the window: {}", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = CreateRenderer(w->window_);
    if (!w->renderer_) {
        Log::Error("cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        Log::Info("drawing with the {} renderer", info.name);
        w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_RenderSetLogicalSize(w->renderer_, Screen::width, Screen::height);
    // SDL's software renderer draws into the window's own picture; the canvas fills its shapes there itself.
    SdlCanvas::Target target;
    if (w->software_) target = [window = w->window_] { return SDL_GetWindowSurface(window); };
    w->canvas_ = std::make_unique<SdlCanvas>(w->renderer_, std::move(target));
    w->canvas_->BeginFrame();
    return w;
}

Window::~Window() {
    if (RenderService* r = World::Current().FindService<RenderService>(); r && r->canvas() == canvas_.get())
        r->SetCanvas(nullptr);
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Attach() { RenderService::Current().SetCanvas(canvas_.get()); }

void Window::FeedMouse(int x, int y, bool down) {
    // SDL hands mouse positions over already mapped through the letterbox to logical pixels; a
    // press on the bars outside the picture is no touch.
    const bool inside = x >= 0 && y >= 0 && x < Screen::width && y < Screen::height;
    if (down && !mouseDown_ && !inside) return;
    mouseDown_ = down;
    Input::FeedMouse(Mathf::Clamp(static_cast<float>(x), 0.f, Screen::width - 1.f),
                     Mathf::Clamp(static_cast<float>(y), 0.f, Screen::height - 1.f), down);
}

bool Window::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
                RenderService& r = RenderService::Current();
                r.SetDebugView(!r.debugView());
            }
            Input::FeedKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) FeedMouse(e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            FeedMouse(e.motion.x, e.motion.y, mouseDown_);
            break;
        default:
            break;
        }
    }
    return open;
}

bool Window::SaveScreenshot(const std::string& pngPath) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = Letterbox::Fit(outW, outH);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error("cannot take a screenshot: {}", SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error("cannot read the frame for the screenshot: {}", SDL_GetError());
    if (ok && IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        Log::Error("cannot write the screenshot {}: {}", pngPath, IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

void Window::Present() {
    SDL_RenderPresent(renderer_);
    canvas_->BeginFrame();
}

bool Window::needsPacing() const { return software_ && SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE); }

} // namespace engine
