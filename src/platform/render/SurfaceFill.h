#pragma once
// Filling rectangles straight into the pixels of a picture in SDL's RGB888 format, pixel for pixel as SDL's
// software renderer fills them (its rounding of the corners, its clip, its blend for a see-through colour), but
// without its cost per rectangle: SDL fills each one-pixel row of a shape through a call and streaming stores
// that bypass the cache, which for short rows costs several times the writing itself.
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

} // namespace engine
