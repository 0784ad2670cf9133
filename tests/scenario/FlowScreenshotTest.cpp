// The flow in a real window under a virtual display: the first loading screen with its bar part filled, and
// the title menu with its play button.
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The window's last frame after FRAMES frames of the real game, as RGBA.
Surface Screenshot(const testing_support::TempDir& dir, int frames) {
    const auto png = dir.path() / ("frame" + std::to_string(frames) + ".png");
    const auto log = dir.path() / "korvath.log";
    const std::string cmd = "LC_ALL=en_US.UTF-8 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                            "'-screen 0 1280x720x24' '" +
                            std::string(KORVATH_BINARY) + "' --data-dir '" + dir.str() + "' --frames " +
                            std::to_string(frames) + " --screenshot '" + png.string() + "' > '" + log.string() +
                            "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError() << "\n" << ReadFile(log);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    return rgba;
}

uint32_t Pixel(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

class FlowScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    }
    testing_support::TempDir dir;
};

TEST_F(FlowScreenshot, TheLoadingBarFillsFromTheLeftWithTheRunnerOnIt) {
    // About halfway: the first scene's frame, then 34 of the bar's 60 steps of two frames each.
    const Surface shot = Screenshot(dir, 70);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    const uint32_t background = Pixel(*shot, 20, 20);
    const uint32_t filled = Pixel(*shot, 300, 520);
    const uint32_t empty = Pixel(*shot, 1000, 520);
    EXPECT_NE(filled, background);
    EXPECT_NE(empty, background);
    EXPECT_NE(filled, empty) << "the bar is not part filled";
    // The runner stands on the bar near its filled end.
    EXPECT_NE(Pixel(*shot, 686, 470), background);
    EXPECT_EQ(Pixel(*shot, 300, 470), background);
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
