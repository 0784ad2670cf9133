/*
 * Draws a named picture as its glyph or, without one, as a filled rectangle, both in the same fill
 * colour. SetSprite takes only names found in a registered collection, and until one is accepted
 * Draw shows nothing. Place, rotation and scale are read from the transform at each draw.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/GlyphTable.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/Tint.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kLabelMaxPixels = 22.f;
} // namespace

Sprite::Sprite(const std::string& collection, const std::string& spriteName, Vector2 size) {
    SetSprite(collection, spriteName);
    SetSize(size);
}

bool Sprite::SetSprite(const std::string& spriteName) { return SetSprite(collection_, spriteName); }

bool Sprite::SetSprite(const std::string& collection, const std::string& spriteName) {
    const SpriteCollection* c = SpriteCollection::Find(collection);
    if (!c) {
        Log::Warn("sprite {}: no sprite collection named \"{}\"", spriteName, collection);
        return false;
    }
    if (!c->Contains(spriteName)) {
        Log::Warn("sprite collection {} has no sprite \"{}\"; the picture stays {}", collection, spriteName,
                  spriteName_.empty() ? "empty" : spriteName_);
        return false;
    }
    // Both names change only after both checks have passed, so a refused call leaves the old pair
    // whole.
    collection_ = collection;
    spriteName_ = spriteName;
    return true;
}

void Sprite::SetSize(Vector2 size) {
    // The test is negated so that not-a-number, which fails every comparison, is refused too; zero
    // is allowed.
    if (!(size.x >= 0.f && size.y >= 0.f && std::isfinite(size.x) && std::isfinite(size.y))) {
        Log::Warn("sprite {}: size ({}, {}) is not a size; ignored", spriteName_, size.x, size.y);
        return;
    }
    size_ = size;
}

Vector2 Sprite::DrawSize() const {
    const Vector3 s = transform()->lossyScale();
    // The sign of the scale is dropped here and comes back in Draw as a flip, so the size stays
    // non-negative.
    return {size_.x * std::fabs(s.x), size_.y * std::fabs(s.y)};
}

Color Sprite::FillColor() const {
    // A set base colour wins over the glyph's, which wins over the one from the name; a plain
    // sprite passes over its glyph's colour too.
    if (baseColor_) return Tint(*baseColor_, color_);
    const Glyph* glyph = plain_ ? nullptr : GlyphTable::Current().Find(spriteName_);
    return Tint(glyph && glyph->colour ? *glyph->colour : ColorFromName(spriteName_), color_);
}

void Sprite::Draw(Canvas& canvas) {
    if (spriteName_.empty() || !isActiveAndEnabled()) return;
    const Vector2 size = DrawSize();
    const Vector2 centre = transform()->position();
    const Color fill = FillColor();
    const float rotation = transform()->rotation();
    if (const Glyph* glyph = plain_ ? nullptr : GlyphTable::Current().Find(spriteName_)) {
        // A mirrored object mirrors its picture, as a flip does.
        const Vector3 scale = transform()->lossyScale();
        // Unequal works as an exclusive or: a flipped sprite on an object with a negative scale
        // shows unmirrored.
        DrawGlyph(canvas, space_, *glyph, centre, size, rotation, flipX_ != (scale.x < 0.f), flipY_ != (scale.y < 0.f),
                  fill);
    } else {
        canvas.FillRect(space_, centre, size, rotation, fill);
    }
    if (!canvas.debugView()) return;
    // Only the debug view names the sprite; the label fits the rectangle: a third of its height, narrower for long
    // names, and never larger than small print, so a backdrop's name does not cover what stands on it.
    const float byWidth = size.x / (0.6f * static_cast<float>(spriteName_.size()));
    // A 6 by 2 sprite with a ten-letter name at 100 pixels a unit allows 0.6 by height, 1 by width
    // and 0.22 by print size, so 0.22 is used.
    const float smallPrint = kLabelMaxPixels / canvas.PixelsPerUnit(space_);
    canvas.Text(space_, centre, spriteName_, std::min({size.y * 0.3f, byWidth, smallPrint}), {0.1f, 0.1f, 0.1f, fill.a},
                TextAlign::Center);
}

} // namespace engine
