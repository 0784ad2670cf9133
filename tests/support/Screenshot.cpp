#include "support/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

bool XvfbAvailable() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// Under the sanitizers Mesa's software GL driver stays loaded to the end. SDL unloads it at exit, and
// LeakSanitizer then can neither see the driver's globals nor name it in tools/lsan.supp, so what the
// driver keeps for the life of the process would read as leaks of the game.
std::string WindowProgramPrefix() {
#ifdef KORVATH_SANITIZE
    constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
    if (std::filesystem::exists(kDriver))
        return std::string("env LD_PRELOAD=") + kDriver + " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
#endif
    return "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Surface CaptureUnderXvfb(const std::string& command, const std::string& png, const std::string& log) {
    const std::string cmd = "LC_ALL=en_US.UTF-8 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                            "'-screen 0 1280x720x24' " +
                            WindowProgramPrefix() + command + " > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
    SDL_Surface* loaded = IMG_Load(png.c_str());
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

} // namespace testing_support
