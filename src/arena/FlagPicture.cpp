/*
 * Reads PNG bytes into a size and one sampled colour, and draws a small banded PNG from the
 * letters of a code. Both ways work on SDL surfaces in memory and touch no file. Failure is a
 * plain result: Decode gives none and StandInPng an empty string, which Decode in turn reads as no
 * picture.
 */
#include "arena/FlagPicture.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <memory>

namespace {

constexpr int kStandInWidth = 24, kStandInHeight = 16, kBands = 3;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A band's colour from one letter of the code: the same letter always gives the same colour.
std::array<Uint8, 3> BandColour(unsigned char letter, int band) {
    const unsigned h = (letter * 2654435761u) ^ (static_cast<unsigned>(band) * 40503u);
    return {static_cast<Uint8>(h >> 24), static_cast<Uint8>(h >> 16), static_cast<Uint8>(h >> 8)};
}

} // namespace

std::optional<FlagPicture> FlagPicture::Decode(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The check puts the stream back where it was, so the load below still starts at the first
    // byte.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return std::nullopt;
    }
    Surface loaded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    // Whatever layout the PNG had, RGBA32 puts the bytes in the order red, green, blue, alpha,
    // which the reads of px rely on.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
    // Rows are stepped by pitch, which may be more than width times 4. A 24 by 16 picture is
    // sampled at row 8, column 12.
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch;
    const Uint8* px = row + (rgba->w / 2) * 4;
    return FlagPicture{rgba->w, rgba->h, {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f}};
}

std::string FlagPicture::StandInPng(const std::string& code) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, kStandInWidth, kStandInHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return {};
    for (int y = 0; y < kStandInHeight; ++y) {
        // Integer division gives rows 0 to 5 band 0, rows 6 to 10 band 1 and rows 11 to 15 band 2.
        const int band = y * kBands / kStandInHeight;
        // A two-letter code has no letter for band 2, which then takes the colour of '?'.
        const unsigned char letter = band < static_cast<int>(code.size()) ? code[band] : '?';
        const auto c = BandColour(letter, band);
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kStandInWidth; ++x) {
            row[x * 4 + 0] = c[0];
            row[x * 4 + 1] = c[1];
            row[x * 4 + 2] = c[2];
            row[x * 4 + 3] = 255;
        }
    }
    // A 24 by 16 PNG is well under this.
    std::string out(64 * 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 0) != 0) {
        engine::Log::Error("flags: cannot draw the stand-in flag: {}", IMG_GetError());
        if (rw) SDL_RWclose(rw);
        return {};
    }
    // The write position is the PNG's length, so it must be read before the stream is closed.
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return out;
}
