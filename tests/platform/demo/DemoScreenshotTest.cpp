// The demo in a real window under a virtual display: the screenshot has the window's size and
// shows the scene, not a blank frame.
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DemoScreenshot, TheWindowShowsTheSceneUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    const auto png = dir.path() / "demo.png";
    const auto log = dir.path() / "demo.log";
    const std::string cmd = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
                            std::string(PLATFORM_DEMO_BINARY) + "' '" + png.string() + "' 90 > '" + log.string() +
                            "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    ASSERT_TRUE(std::filesystem::exists(png)) << ReadFile(log);

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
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
    SDL_FreeSurface(shot);
    EXPECT_GE(colours.size(), 6u) << "a blank or nearly blank frame";
    EXPECT_LT(cornerRed, 64) << "the background is dark";
}

} // namespace
