#pragma once
// Screenshots of a real window under a virtual display (xvfb-run), read back as RGBA pixels.
#include <SDL.h>

#include <memory>
#include <string>

namespace testing_support {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

bool XvfbAvailable();
// What goes before a window program's path in its command under xvfb-run (empty but under the sanitizers).
std::string WindowProgramPrefix();
// Runs `command` (which must write `png`) under a 1280x720 virtual display with SDL on X11 and no
// sound device; logs go to `log`. Returns the PNG as RGBA, or empty (with a test failure) when the
// run failed or left no readable picture.
Surface CaptureUnderXvfb(const std::string& command, const std::string& png, const std::string& log);
// 0xRRGGBB of the pixel at (x, y).
uint32_t Pixel(const SDL_Surface& s, int x, int y);
std::string ReadFile(const std::string& path);

} // namespace testing_support
