#pragma once
// A picture by sprite name from a sprite collection, centred on its object: size in units (times the
// object's scale), a tint, a sorting order, flips, in world or UI space. It draws as a rectangle in
// the sprite name's own colour, times the tint (which colour and fade tweens drive), labelled with
// the name.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"
#include "platform/tween/ITintable.h"

#include <optional>
#include <string>

namespace engine {

class Sprite : public Component, public Drawable, public ITintable {
  public:
    Sprite() = default;
    Sprite(const std::string& collection, const std::string& spriteName, Vector2 size = Vector2::one());

    const std::string& collection() const { return collection_; }
    const std::string& spriteName() const { return spriteName_; }
    // The name must be in the sprite's collection; otherwise it is logged, false, and the picture stays.
    bool SetSprite(const std::string& spriteName);
    bool SetSprite(const std::string& collection, const std::string& spriteName);

    Vector2 size() const { return size_; }
    // Negative or not-a-number sizes are logged and ignored.
    void SetSize(Vector2 size);
    Color color() const { return color_; }
    Color tweenColor() const override { return color(); }
    void SetTweenColor(Color c) override { SetColor(c); }
    void SetColor(Color c) { color_ = c; }
    // A colour of its own instead of the one its name gives (a style's); the tint still applies over it.
    void SetBaseColor(Color c) { baseColor_ = c; }
    const std::optional<Color>& baseColor() const { return baseColor_; }
    // Drawn as its rectangle, whatever glyph its name has (a button whose icon is drawn beside its caption).
    void SetPlain(bool plain) { plain_ = plain; }
    bool plain() const { return plain_; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool SetSortingLayerName(const std::string& name) { return layer_.Set(name); }
    int sortingLayer() const override { return layer_.value(); }
    int sortingOrder() const override { return sortingOrder_; }
    void SetDrawSpace(DrawSpace space) { space_ = space; }
    DrawSpace drawSpace() const override { return space_; }

    void Draw(Canvas& canvas) override;

  protected:
    // Size on screen: size times the object's scale.
    Vector2 DrawSize() const;
    Color FillColor() const;

  private:
    std::string collection_;
    std::string spriteName_;
    Vector2 size_ = Vector2::one();
    Color color_ = Color::white();
    std::optional<Color> baseColor_;
    bool plain_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    SortingLayerName layer_;
    DrawSpace space_ = DrawSpace::World;
};

} // namespace engine
