#pragma once
// The desktop window: 1280x720 logical, resizable, letterboxed.
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Window {
public:
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // false once the player closed the window.
    bool PumpEvents();
    void Present();
    bool SaveScreenshot(const std::string& pngPath);
    SDL_Renderer* renderer() const { return renderer_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0, height_ = 0;
};

} // namespace engine
