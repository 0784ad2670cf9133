// The flow in a real window under a virtual display: the first loading screen with its bar part filled, and
// the title menu with its play button.
#include "support/BuildPaths.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::Pixel;
using testing_support::Surface;

// The window's last frame after FRAMES frames of the real game, as RGBA.
Surface Screenshot(const testing_support::TempDir& dir, int frames) {
    const std::string png = (dir.path() / ("frame" + std::to_string(frames) + ".png")).string();
    return testing_support::CaptureUnderXvfb("'" + testing_support::KorvathBinary() + "' --data-dir '" + dir.str() +
                                                 "' --frames " + std::to_string(frames) + " --screenshot '" + png + "'",
                                             png, (dir.path() / "korvath.log").string());
}

class FlowScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    testing_support::TempDir dir;
};

TEST_F(FlowScreenshot, TheLoadingBarFillsFromTheLeftWithTheRunnerOnIt) {
    // Part way, 70 frames in at a fixed step: the game's own window runs on the wall clock, and on a loaded
    // machine its long frames fill the bar within those frames. The runner stands where the fill ends.
    const std::string png = (dir.path() / "loading.png").string();
    const Surface shot =
        testing_support::CaptureUnderXvfb("'" + std::string(LOOK_SCREENSHOT_BINARY) + "' loading '" + png + "' '" +
                                              dir.str() + "' '" + (dir.path() / "loading.out").string() + "'",
                                          png, (dir.path() / "look.log").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    const uint32_t background = Pixel(*shot, 20, 20);
    const uint32_t filled = Pixel(*shot, 300, 520);
    const uint32_t empty = Pixel(*shot, 1000, 520);
    EXPECT_NE(filled, background);
    EXPECT_NE(empty, background);
    ASSERT_NE(filled, empty) << "the bar is not part filled";
    int fillEnd = 300;
    while (fillEnd < 1280 && Pixel(*shot, fillEnd + 1, 520) == filled)
        ++fillEnd;
    EXPECT_LT(fillEnd, 1000);
    // The runner stands on the bar at its filled end, not at the start.
    bool runnerAtEnd = false;
    for (int x = fillEnd - 20; x <= fillEnd + 20; ++x)
        runnerAtEnd = runnerAtEnd || Pixel(*shot, x, 470) != background;
    EXPECT_TRUE(runnerAtEnd) << "fill ends at x " << fillEnd;
    EXPECT_EQ(Pixel(*shot, fillEnd - 120, 470), background);
}

TEST_F(FlowScreenshot, TheTitleMenuShowsItsPlayButton) {
    const Surface shot = Screenshot(dir, 200);
    ASSERT_TRUE(shot);
    const uint32_t background = Pixel(*shot, 20, 20);
    // The button's face, left of its caption, 120 pixels below the centre.
    EXPECT_NE(Pixel(*shot, 500, 480), background);
    EXPECT_EQ(Pixel(*shot, 400, 480), background);
    // No loading bar any more.
    EXPECT_EQ(Pixel(*shot, 300, 520), background);
}

} // namespace
