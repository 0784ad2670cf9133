#pragma once
// The desktop window: 1280x720 logical pixels, resizable, letterboxed, over a dark background.
// Attach makes it the canvas of this thread's world; each frame then goes PumpEvents (keys and the
// mouse, as one finger, into Input; F1 switches the collider outlines), World::Frame (the render
// pass draws), an optional SaveScreenshot of what was drawn, and Present.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlCanvas;

class Window {
  public:
    // nullptr (logged) when there is no display or no renderer.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Attach();
    // false once the player closed the window.
    bool PumpEvents();
    // A PNG of the frame drawn so far, at the letterboxed picture's size in output pixels.
    bool SaveScreenshot(const std::string& pngPath);
    void Present();
    // Drawing with SDL's software renderer, which shows a frame at once: there is no vsync to wait for.
    bool software() const { return software_; }
    // Whether the loop has to keep its own frame rate (a FramePacer after Present): without vsync, unless
    // SDL_RENDER_VSYNC=0 asks for frames as fast as they come.
    bool needsPacing() const;

  private:
    Window() = default;
    void FeedMouse(int x, int y, bool down);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    bool mouseDown_ = false;
    bool software_ = false;
};

} // namespace engine
