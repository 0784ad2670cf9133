#pragma once
// A scene that shows the platform layer at work without the game: a static platform, a crate that
// falls onto it, a skeleton cycling its animations, a button and a text. Tests build it headless;
// the platform_demo program shows it in a window for the screenshot test.
namespace testing_support {

class PlatformDemo {
  public:
    static constexpr const char* kScene = "PlatformDemo";
    static constexpr const char* kSkeleton = "demo";
    // Where the button's centre is on the logical screen.
    static constexpr float kButtonScreenX = 640.f, kButtonScreenY = 110.f;

    // Registers the scene's builder under kScene in this world.
    static void Register();
    static void Build();
};

} // namespace testing_support
