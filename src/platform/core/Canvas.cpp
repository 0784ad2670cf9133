#include "platform/core/Canvas.h"

#include "platform/core/ScreenSpace.h"

#include <cstdint>

namespace engine {

float Canvas::PixelsPerUnit(DrawSpace space) { return ScreenSpace::Of(space).pixelsPerUnit(); }

Color ColorFromName(const std::string& name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Keep colours bright enough to read on the dark background.
    auto channel = [](uint32_t v) { return 0.35f + 0.6f * static_cast<float>(v & 0xff) / 255.f; };
    return {channel(h), channel(h >> 8), channel(h >> 16), 1.f};
}

} // namespace engine
