/*
 * Offers separate probes for choosing a renderer: one judges a GL_RENDERER text, one looks for
 * device nodes before any OpenGL is loaded, and one reads that text from a renderer already made.
 */
#include "platform/render/RendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    // Mesa's rasterisers (llvmpipe, softpipe, the older swrast calls itself "Software Rasterizer"), Google's
    // SwiftShader, Windows' own GL 1.1 and WSL's stand-in for a missing graphics card.
    static constexpr std::array<std::string_view, 6> kNames = {"llvmpipe",    "softpipe",    "software rasterizer",
                                                               "swiftshader", "gdi generic", "basic render driver"};
    std::string lower(glRenderer);
    // The names in kNames must stay lowercase to match. tolower is undefined for negative values,
    // hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool HasGraphicsDevice(const std::filesystem::path& devices) {
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidia0", error)) return true;
    // With the error code, a missing dri directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test: card0 and renderD128 match, by-path does not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix also covers SDL's opengles2; glGetString needs a current context.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0 ||
        !SDL_GL_GetCurrentContext())
        return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace engine
