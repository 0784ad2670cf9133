#pragma once
// A line or a few lines of UTF-8 text on its object: colour, alignment, character height in units
// (times the object's scale), sorting order, world or UI space, and <color=...> tags drawn as coloured
// runs (RichText). The block of lines is centred vertically on the object. Colour and fade tweens
// drive its colour.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"
#include "platform/tween/ITintable.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

class TextMesh : public Component, public Drawable, public ITintable {
  public:
    TextMesh() = default;
    explicit TextMesh(const std::string& text, float characterSize = 0.5f);

    const std::string& text() const { return text_; }
    // Text that is not valid UTF-8 is logged and the old text stays.
    bool SetText(const std::string& utf8);
    // The text cut into coloured runs, tags removed.
    const std::vector<TextRun>& runs() const { return runs_; }

    Color color() const { return color_; }
    Color tweenColor() const override { return color(); }
    void SetTweenColor(Color c) override { SetColor(c); }
    void SetColor(Color c);
    float characterSize() const { return characterSize_; }
    // Negative or not-a-number sizes are logged and ignored.
    void SetCharacterSize(float size);
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign a) { alignment_ = a; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    // An unknown layer name is logged and the text stays on its layer (false).
    bool SetSortingLayerName(const std::string& name) { return layer_.Set(name); }
    const std::string& sortingLayerName() const { return layer_.name(); }
    int sortingLayer() const override { return layer_.value(); }
    void SetDrawSpace(DrawSpace space) { space_ = space; }
    DrawSpace drawSpace() const override { return space_; }

    void Draw(Canvas& canvas) override;

  private:
    std::string text_;
    std::vector<TextRun> runs_;
    Color color_ = Color::white();
    float characterSize_ = 0.5f;
    TextAlign alignment_ = TextAlign::Center;
    int sortingOrder_ = 0;
    SortingLayerName layer_;
    DrawSpace space_ = DrawSpace::World;
};

} // namespace engine
