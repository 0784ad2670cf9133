#pragma once
// Filling rectangles and blending tinted strings straight into the pixels of a picture in SDL's RGB888 format,
// pixel for pixel as SDL's software renderer does it (its rounding of the corners, its clip, its blend), but
// without its costs: SDL fills each one-pixel row of a shape through a call and streaming stores that bypass the
// cache, which for short rows costs several times the writing itself, and works through every see-through pixel
// of a string.
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_surface.h>

#include <span>

namespace engine {

// True for a picture FillRects can fill: RGB888, reachable without locking.
bool CanFillDirectly(const SDL_Surface& surface);

// Fills each rectangle inside `clip` (which must lie in the picture) with `color`: copied when opaque,
// blended over what is there otherwise.
void FillRects(SDL_Surface& surface, std::span<const SDL_FRect> rects, const SDL_Rect& clip, SDL_Color color);

// Blends `image` (ARGB8888) tinted by `tint` with its top left corner at (x, y), inside `clip`, as SDL does for a
// texture with a colour or alpha modulation. False, with nothing drawn, for an image in another format or a tint
// of opaque white, which SDL blends another way.
bool BlendTinted(SDL_Surface& surface, const SDL_Surface& image, int x, int y, const SDL_Rect& clip, SDL_Color tint);

} // namespace engine
