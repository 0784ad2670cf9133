// The demo in a real window under a virtual display: the screenshot has the window's size and
// shows the scene, not a blank frame.
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(DemoScreenshot, TheWindowShowsTheSceneUnderXvfb) {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    const std::string png = (dir.path() / "demo.png").string();
    const testing_support::Surface shot = testing_support::CaptureUnderXvfb(
        "'" + std::string(PLATFORM_DEMO_BINARY) + "' '" + png + "' 90", png, (dir.path() / "demo.log").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);

    // Colours in coarse bins: the background, the platform, the crate, the figure, the button, text.
    std::set<uint32_t> colours;
    const auto* px = static_cast<const uint8_t*>(shot->pixels);
    for (int y = 0; y < shot->h; y += 2)
        for (int x = 0; x < shot->w; x += 2) {
            const uint8_t* p = px + y * shot->pitch + x * 4;
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    const uint8_t cornerRed = px[0]; // top-left: the background
    EXPECT_GE(colours.size(), 6u) << "a blank or nearly blank frame";
    EXPECT_LT(cornerRed, 64) << "the background is dark";
}

} // namespace
