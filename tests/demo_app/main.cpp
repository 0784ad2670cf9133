// platform_demo OUT.png [FRAMES]: shows the platform demo in a window with the collider outlines on,
// at a fixed step so each run draws the same frames, and writes a PNG of the last frame.
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/demo/PlatformDemo.h"
#include "platform/render/RenderService.h"
#include "platform/render/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: platform_demo OUT.png [FRAMES]\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 90;
    if (frames < 1) {
        std::fputs("platform_demo: FRAMES must be at least 1\n", stderr);
        return 2;
    }
    engine::Application::headless = false;
    auto window = engine::Window::Open("Platform demo", 1280, 720);
    if (!window) return 1;
    testing_support::PlatformDemo::Register();
    if (!engine::SceneManager::LoadSceneImmediate(testing_support::PlatformDemo::kScene)) return 1;
    window->Attach();
    engine::RenderService::Current().SetDebugView(true);

    engine::World& world = engine::World::Current();
    bool ok = false;
    for (int i = 1; i <= frames; ++i) {
        if (!window->PumpEvents()) break;
        world.Frame(1.f / 60.f);
        if (i == frames) ok = window->SaveScreenshot(out);
        window->Present();
    }
    engine::World::Reset();
    if (!ok) engine::Log::Error("no screenshot written to {}", out);
    return ok ? 0 : 1;
}
