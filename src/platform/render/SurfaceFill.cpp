#include "platform/render/SurfaceFill.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// SDL's product of two 8-bit values as a fraction of 255, truncated.
constexpr unsigned Mul(unsigned a, unsigned b) { return a * b / 255u; }

// Four pixels a store where the processor has SSE2 (every x86-64): the compiler leaves a plain loop at one.
void FillRow(Uint32* row, int n, Uint32 value) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; x + 4 <= n; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < n; ++x)
        row[x] = value;
}

} // namespace

bool CanFillDirectly(const SDL_Surface& surface) {
    return surface.format && surface.format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(&surface) &&
           surface.pixels;
}

void FillRects(SDL_Surface& surface, std::span<const SDL_FRect> rects, const SDL_Rect& clip, SDL_Color c) {
    const Uint32 opaque = SDL_MapRGBA(surface.format, c.r, c.g, c.b, c.a);
    // Blending as SDL does it: the colour premultiplied by its alpha, what is there scaled by the rest.
    const unsigned inverse = 255u - c.a;
    const unsigned r = Mul(c.r, c.a), g = Mul(c.g, c.a), b = Mul(c.b, c.a);
    for (const SDL_FRect& f : rects) {
        // SDL's software renderer truncates a rectangle's corner and size and keeps at least one pixel.
        const SDL_Rect box{static_cast<int>(f.x), static_cast<int>(f.y), std::max(static_cast<int>(f.w), 1),
                           std::max(static_cast<int>(f.h), 1)};
        SDL_Rect in{};
        if (!SDL_IntersectRect(&box, &clip, &in)) continue;
        for (int y = in.y; y < in.y + in.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch) + in.x;
            if (c.a == 255) {
                FillRow(row, in.w, opaque);
                continue;
            }
            for (int x = 0; x < in.w; ++x) {
                const Uint32 p = row[x];
                const unsigned pr = Mul(inverse, (p >> 16) & 0xffu) + r;
                const unsigned pg = Mul(inverse, (p >> 8) & 0xffu) + g;
                const unsigned pb = Mul(inverse, p & 0xffu) + b;
                row[x] = pr << 16 | pg << 8 | pb;
            }
        }
    }
}

bool BlendTinted(SDL_Surface& surface, const SDL_Surface& image, int x, int y, const SDL_Rect& clip, SDL_Color t) {
    if (!image.format || image.format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(&image) || !image.pixels ||
        (t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255))
        return false;
    const SDL_Rect box{x, y, image.w, image.h};
    SDL_Rect in{};
    if (!SDL_IntersectRect(&box, &clip, &in)) return true;
    for (int row = 0; row < in.h; ++row) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image.pixels) + (in.y - y + row) * image.pitch) +
            (in.x - x);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + (in.y + row) * surface.pitch) + in.x;
        for (int i = 0; i < in.w; ++i) {
            const Uint32 p = from[i];
            const unsigned a = Mul(p >> 24, t.a);
            // Nothing of the string there: SDL would write back the same colour.
            if (a == 0) continue;
            unsigned r = Mul((p >> 16) & 0xffu, t.r), g = Mul((p >> 8) & 0xffu, t.g), b = Mul(p & 0xffu, t.b);
            if (a < 255) {
                r = Mul(r, a);
                g = Mul(g, a);
                b = Mul(b, a);
            }
            const Uint32 q = to[i];
            const unsigned inverse = 255u - a;
            to[i] = (r + Mul(inverse, (q >> 16) & 0xffu)) << 16 | (g + Mul(inverse, (q >> 8) & 0xffu)) << 8 |
                    (b + Mul(inverse, q & 0xffu));
        }
    }
    return true;
}

} // namespace engine
