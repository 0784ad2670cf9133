#pragma once
// A line or a few lines of UTF-8 text on its object: colour, alignment, character height in units
// (times the object's scale), sorting order, world or UI space, and <color=...> tags drawn as coloured
// runs (RichText). The block of lines is centred vertically on the object. Colour and fade tweens
// drive its colour.
// The text is laid out in a box: its own (SetBox), else the picture of the object it stands on when its anchor is
// inside it, else the screen. Too wide or too tall, it shrinks down to minScale of its size, then wraps at spaces
// (or between CJK characters), then its last line that fits ends in "…". A world text whose box is the screen has
// the whole screen as its room and is moved inside it when part of it would be cut by an edge (a number over an
// enemy at the side): squeezed by the edge near its anchor, a short number would break into a column of digits.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"
#include "platform/tween/ITintable.h"
#include "platform/ui/RichText.h"

#include <array>
#include <cstdint>
#include <optional>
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

    // Drawn with a rim of COLOUR round its strokes (faded with the text), so that it reads on whatever lies behind
    // it: a text of the play screen straight on the sky.
    void SetOutline(Color colour) { outline_ = colour; }
    const std::optional<Color>& outline() const { return outline_; }

    // SIZE in the text's units (times the object's scale), centred on the anchor.
    void SetBox(Vector2 size) { box_ = size; }
    void SetMinScale(float scale) { minScale_ = scale; }
    // Drawn this far from the object, in the draw space's units (a number moved clear of its neighbours).
    void SetDrawOffset(Vector2 offset) { drawOffset_ = offset; }
    Vector2 drawOffset() const { return drawOffset_; }

    struct Rect {
        Vector2 min, max;
    };
    struct Line {
        std::vector<TextRun> runs;
        float width = 0.f; // in the draw space's units
    };
    struct Layout {
        float size = 0.f; // the character height the lines are drawn at
        std::vector<Line> lines;
        Rect box;         // where the text must stay, in its draw space
        bool own = false; // the box is the text's own or its picture's, not the screen
        bool cut = false; // some of the text did not fit and ends in "…"
        Vector2 shift;    // how far the lines are moved from the anchor to stay inside the screen
    };
    // The text as the next draw sets it.
    const Layout& LaidOut() const;
    // Each laid line's rectangle in the draw space.
    std::vector<Rect> LineRects() const;

    void Draw(Canvas& canvas) override;

  private:
    // The character height asked for and the width and height the lines may take.
    struct Room {
        float size, width, height;
    };
    Layout Lay(Room room) const;
    // LaidOut; with COLOURS false, the lines' runs may keep the colours of an earlier layout.
    const Layout& LayOut(bool colours) const;
    // Whether lines WIDEST wide (at size 1) and LINES many are drawn as they are, at full size, in ROOM.
    bool FitsUnwrapped(float widest, size_t lines, Room room) const;
    Vector2 Anchor() const;
    // How far the laid lines at ANCHOR must move to lie inside BOX (none when they lie wholly outside it).
    Vector2 IntoBox(Vector2 anchor, Rect box) const;

    // Draws one run of a line at AT.
    void DrawRun(Canvas& canvas, Vector2 at, const TextRun& run, float size, TextAlign align) const;

    std::optional<Vector2> box_;
    std::optional<Color> outline_;
    float minScale_ = 0.55f;
    Vector2 drawOffset_;
    struct LayoutKey {
        std::array<std::uint32_t, 8> bits{}; // size, room width and height, smallest scale, colour
        int alignment = 0;
        std::string text;
    };
    mutable Layout layout_;
    mutable LayoutKey layoutKey_;
    mutable bool laid_ = false;
    // The last layout was the lines as they are at full size; their widths at size 1, and the largest.
    mutable bool unwrapped_ = false;
    mutable std::vector<float> unwrappedWidths_;
    mutable float unwrappedWidest_ = 0.f;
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
