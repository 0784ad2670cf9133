/*
 * Draws the part of a sprite that its clip rectangle leaves visible. SetClipRect() stores the
 * rectangle as given and visibleRect() cuts it to the sprite, so the stored one may lie partly or
 * wholly outside. Draw() uses the cut one in two ways: an upright sprite with a glyph is drawn
 * through a canvas clip, others as an outline with a filled part.
 */
#include "platform/ui/ClippedSprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/GlyphTable.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace engine {

void ClippedSprite::SetClipRect(float x, float y, float width, float height) {
    const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
    if (!finite || width < 0.f || height < 0.f) {
        Log::Warn("clipped sprite {}: clip rectangle ({}, {}, {}, {}) refused; it stays ({}, {}, {}, {})", spriteName(),
                  x, y, width, height, clip_.x, clip_.y, clip_.width, clip_.height);
        return;
    }
    clip_ = {x, y, width, height};
}

ClipRect ClippedSprite::visibleRect() const {
    // A clip x of -0.25 with width 1 gives 0 to 0.75; flipped below, it becomes 0.25 to 1.
    float x0 = std::clamp(clip_.x, 0.f, 1.f), x1 = std::clamp(clip_.x + clip_.width, 0.f, 1.f);
    float y0 = std::clamp(clip_.y, 0.f, 1.f), y1 = std::clamp(clip_.y + clip_.height, 0.f, 1.f);
    // The pair holds both new values before either is assigned, so neither edge is worked out from
    // an already flipped one.
    if (flipX()) std::tie(x0, x1) = std::pair{1.f - x1, 1.f - x0};
    if (flipY()) std::tie(y0, y1) = std::pair{1.f - y1, 1.f - y0};
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void ClippedSprite::Draw(Canvas& canvas) {
    if (spriteName().empty() || !isActiveAndEnabled()) return;
    const Vector2 size = DrawSize();
    const Vector2 centre = transform()->position();
    const float rotation = transform()->rotation();
    const Color fill = FillColor();
    const ClipRect v = visibleRect();
    // A sprite with a glyph draws it, cut to the shown part when upright.
    if (!plain() && GlyphTable::Current().Find(spriteName()) && rotation == 0.f) {
        if (v.empty()) return;
        const bool whole = v.x <= 0.f && v.y <= 0.f && v.width >= 1.f && v.height >= 1.f;
        const Vector2 corner = centre - size * 0.5f;
        if (!whole)
            canvas.PushClip(drawSpace(), corner + Vector2{v.x * size.x, v.y * size.y},
                            corner + Vector2{(v.x + v.width) * size.x, (v.y + v.height) * size.y});
        Sprite::Draw(canvas);
        if (!whole) canvas.PopClip();
        return;
    }
    canvas.StrokeRect(drawSpace(), centre, size, rotation, {fill.r, fill.g, fill.b, fill.a * 0.5f});
    // Tested after the outline, so an empty bar still shows its frame.
    if (v.empty()) return;
    // Offset of the shown part's centre from the sprite's centre, turned with the object.
    const float ox = (v.x + v.width * 0.5f - 0.5f) * size.x;
    const float oy = (v.y + v.height * 0.5f - 0.5f) * size.y;
    const float rad = rotation * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    // Showing the left quarter of a 200-wide sprite at full height gives ox -75 and oy 0; at 90
    // degrees the offset becomes (0, -75).
    const Vector2 partCentre = centre + Vector2{ox * c - oy * s, ox * s + oy * c};
    canvas.FillRect(drawSpace(), partCentre, {v.width * size.x, v.height * size.y}, rotation, fill);
}

} // namespace engine
