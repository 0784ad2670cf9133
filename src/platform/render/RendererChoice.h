#pragma once
// Which SDL renderer draws the window. A graphics card draws faster than SDL's software renderer, but an
// OpenGL that rasterises on the processor (Mesa's llvmpipe under a virtual display, a machine without a
// graphics driver) is several times slower than it: SDL picks such an OpenGL first all the same.
#include <filesystem>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

// True for the GL_RENDERER text of an OpenGL that draws on the processor.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// True when DEVICES (a /dev) holds a graphics device: a DRM card or render node, or NVIDIA's own. Without one
// every OpenGL there is draws on the processor, and asking for one only loads it (some 0.1 s and 70 MB).
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// GL_RENDERER of an OpenGL-based SDL renderer just made (its context is the current one); empty for other
// renderers.
std::string GlRendererOf(SDL_Renderer* renderer);

} // namespace engine
