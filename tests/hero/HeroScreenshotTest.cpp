// The play scene in a real window under a virtual display: the hero stands on the ground in the
// middle of an attack, drawn where the camera puts it.
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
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

TEST(HeroScreenshot, TheHeroOnTheGroundMidAttack) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    const auto png = dir.path() / "hero.png";
    const auto out = dir.path() / "hero.out";
    const auto log = dir.path() / "hero.log";
    std::filesystem::create_directories(dir.path() / "data");
    const std::string cmd = "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " +
                            testing_support::WindowProgramPrefix() + "'" + std::string(HERO_SCREENSHOT_BINARY) + "' '" +
                            png.string() + "' '" + (dir.path() / "data").string() + "' > '" + out.string() + "' 2> '" +
                            log.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    ASSERT_TRUE(std::filesystem::exists(png)) << ReadFile(log);

    std::istringstream said(ReadFile(out));
    std::string animation;
    float y = 0.f;
    said >> animation >> y;
    EXPECT_EQ(animation, "attack2");
    EXPECT_NEAR(y, -2.15f, 0.03f) << "on the ground";

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);

    // The hero stands at x 0 with the camera 2 units behind it: its body (#3a6ea5) spans about
    // x 815..865 and y 450..570 on the screen.
    const auto* px = static_cast<const uint8_t*>(shot->pixels);
    int body = 0;
    std::set<uint32_t> colours;
    for (int sy = 0; sy < shot->h; sy += 2)
        for (int sx = 0; sx < shot->w; sx += 2) {
            const uint8_t* p = px + sy * shot->pitch + sx * 4;
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            const bool isBody = std::abs(p[0] - 0x3a) < 12 && std::abs(p[1] - 0x6e) < 12 && std::abs(p[2] - 0xa5) < 12;
            if (isBody && sx > 780 && sx < 900 && sy > 420 && sy < 600) ++body;
        }
    SDL_FreeSurface(shot);
    EXPECT_GE(colours.size(), 8u) << "a blank or nearly blank frame";
    EXPECT_GT(body, 100) << "the hero's body is not where the camera should show it";
}

} // namespace
