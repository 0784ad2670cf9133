#include "platform/core/Canvas.h"

#include "platform/core/ScreenSpace.h"

#include <cstdint>

namespace engine {

float Canvas::PixelsPerUnit(DrawSpace space) { return ScreenSpace::Of(space).pixelsPerUnit(); }

void Canvas::OutlinedText(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
                          TextAlign align, Color outline) {
    // Two pixels all round: one would be lost in the smoothing of the strokes' edges.
    constexpr float kRimPixels = 2.f;
    const float ppu = PixelsPerUnit(space);
    const float step = ppu > 0.f ? kRimPixels / ppu : 0.f;
    const float diagonal = step * 0.7071f;
    const Vector2 around[] = {{step, 0.f},           {-step, 0.f},          {0.f, step},
                              {0.f, -step},          {diagonal, diagonal},  {-diagonal, diagonal},
                              {diagonal, -diagonal}, {-diagonal, -diagonal}};
    for (const Vector2& off : around)
        Text(space, anchor + off, utf8, size, outline, align);
    Text(space, anchor, utf8, size, color, align);
}

Color ColorFromName(const std::string& name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Keep colours bright enough to read on the dark background.
    auto channel = [](uint32_t v) { return 0.35f + 0.6f * static_cast<float>(v & 0xff) / 255.f; };
    return {channel(h), channel(h >> 8), channel(h >> 16), 1.f};
}

} // namespace engine
