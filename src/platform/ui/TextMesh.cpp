#include "platform/ui/TextMesh.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ScreenSpace.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

constexpr float kLineSpacing = 1.2f;
// How tall a set line stands, as a share of the character height (the font's ascent and descent).
constexpr float kGlyphHeight = 1.17f;
// Room kept inside a box, so a font that sets a little wider at another size stays inside.
constexpr float kBoxMargin = 0.96f;
constexpr float kShrinkStep = 0.92f;
constexpr const char* kEllipsis = "\u2026";
// Smallest code point for each count of continuation bytes; smaller ones are overlong forms.
constexpr uint32_t kMinCodePoint[] = {0, 0x80, 0x800, 0x10000};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = cp << 6 | (c & 0x3F);
        }
        if (cp < kMinCodePoint[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

using Runs = std::vector<TextRun>;

std::vector<Runs> SplitLines(const std::vector<TextRun>& runs) {
    std::vector<Runs> lines(1);
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest = rest.substr(nl + 1)) {
            if (nl > 0) lines.back().push_back({std::string(rest.substr(0, nl)), run.color});
            lines.emplace_back();
        }
        if (!rest.empty()) lines.back().push_back({std::string(rest), run.color});
    }
    return lines;
}

std::string Plain(const Runs& line) {
    std::string out;
    for (const TextRun& r : line)
        out += r.text;
    return out;
}

// Width per unit of height.
float WidthOf(const Runs& line) { return TextMetrics::Width(Plain(line)); }

size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
}

// Where a line may break: after a space, and around each wide (CJK) character; never before a Thai mark.
bool WideAt(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]) >= 0xE1; }

// The line cut into pieces that may end a line, each keeping its colour.
std::vector<TextRun> Tokens(const Runs& line) {
    std::vector<TextRun> out;
    for (const TextRun& run : line) {
        const std::string_view t = run.text;
        size_t start = 0;
        for (size_t i = 0; i < t.size();) {
            const size_t len = SequenceLength(static_cast<unsigned char>(t[i]));
            const bool wide = WideAt(t, i);
            if (wide && i > start) {
                out.push_back({std::string(t.substr(start, i - start)), run.color});
                start = i;
            }
            i += len;
            if (wide || t[i - len] == ' ') {
                out.push_back({std::string(t.substr(start, i - start)), run.color});
                start = i;
            }
        }
        if (start < t.size()) out.push_back({std::string(t.substr(start)), run.color});
    }
    return out;
}

void Append(Runs& line, const TextRun& piece) {
    if (!line.empty() && line.back().color == piece.color)
        line.back().text += piece.text;
    else
        line.push_back(piece);
}

// A piece wider than a whole line, cut into code points.
std::vector<TextRun> Letters(const TextRun& piece) {
    std::vector<TextRun> out;
    for (size_t i = 0; i < piece.text.size();) {
        size_t len = SequenceLength(static_cast<unsigned char>(piece.text[i]));
        out.push_back({piece.text.substr(i, len), piece.color});
        i += len;
    }
    return out;
}

// LINES broken so that none is wider than WIDTH (per unit of height) where a break allows it.
std::vector<Runs> Wrap(const std::vector<Runs>& lines, float width) {
    std::vector<Runs> out;
    for (const Runs& line : lines) {
        Runs current;
        auto place = [&](const TextRun& piece) {
            Runs tried = current;
            Append(tried, piece);
            if (current.empty() || WidthOf(tried) <= width) {
                current = std::move(tried);
                return;
            }
            // Spaces at the end of a broken line take no room.
            if (!current.empty()) {
                std::string& last = current.back().text;
                while (!last.empty() && last.back() == ' ')
                    last.pop_back();
            }
            out.push_back(std::move(current));
            current = {piece};
        };
        for (const TextRun& piece : Tokens(line)) {
            if (TextMetrics::Width(piece.text) > width)
                for (const TextRun& letter : Letters(piece))
                    place(letter);
            else
                place(piece);
        }
        out.push_back(std::move(current));
    }
    return out;
}

// LINE shortened from its end until it fits WIDTH with an ellipsis after it.
Runs Ellipsised(Runs line, float width) {
    for (;;) {
        Runs tried = line;
        if (tried.empty()) tried.push_back({"", Color::white()});
        tried.back().text += kEllipsis;
        if (line.empty() || WidthOf(tried) <= width) return tried;
        std::string& last = line.back().text;
        if (last.empty()) { // a run emptied by a line break (its spaces went) holds nothing to cut
            line.pop_back();
            continue;
        }
        size_t cut = last.size();
        do
            --cut;
        while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80);
        last.resize(cut);
        while (!last.empty() && last.back() == ' ')
            last.pop_back();
        if (last.empty()) line.pop_back();
    }
}

float BlockHeight(size_t lines) { return kLineSpacing * static_cast<float>(lines - 1) + kGlyphHeight; }

// How far LO..HI must move to lie within MIN..MAX; one longer than the room is centred in it.
float Into(float lo, float hi, float min, float max) {
    if (hi - lo >= max - min) return (min + max - lo - hi) / 2.f;
    return lo < min ? min - lo : hi > max ? max - hi : 0.f;
}

} // namespace

TextMesh::TextMesh(const std::string& text, float characterSize) {
    SetCharacterSize(characterSize);
    SetText(text);
}

bool TextMesh::SetText(const std::string& utf8) {
    if (utf8 == text_) return true; // shown already (many callers set their text every frame)
    if (!ValidUtf8(utf8)) {
        Log::Warn("text mesh: text is not valid UTF-8; it stays \"{}\"", text_);
        return false;
    }
    text_ = utf8;
    runs_ = RichText::Parse(text_, color_);
    return true;
}

void TextMesh::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    runs_ = RichText::Parse(text_, color_);
}

void TextMesh::SetCharacterSize(float size) {
    if (!(size >= 0.f) || !std::isfinite(size)) {
        Log::Warn("text mesh \"{}\": character size {} is not a size; ignored", text_, size);
        return;
    }
    characterSize_ = size;
}

Vector2 TextMesh::Anchor() const { return Vector2(transform()->position()) + drawOffset_; }

bool TextMesh::FitsUnwrapped(float widest, size_t lines, Room room) const {
    if (room.width <= 0.f || room.height <= 0.f) return true;
    return room.size >= room.size * minScale_ && widest * room.size <= room.width &&
           BlockHeight(lines) * room.size <= room.height;
}

TextMesh::Layout TextMesh::Lay(Room room) const {
    const float width = room.width, height = room.height, size = room.size;
    Layout out;
    const std::vector<Runs> lines = SplitLines(runs_);
    auto widest = [](const std::vector<Runs>& ls) {
        float w = 0.f;
        for (const Runs& l : ls)
            w = std::max(w, WidthOf(l));
        return w;
    };
    auto fits = [&](const std::vector<Runs>& ls, float s) {
        return widest(ls) * s <= width && BlockHeight(ls.size()) * s <= height;
    };
    auto done = [&](std::vector<Runs> ls, float s) {
        out.size = s;
        for (Runs& l : ls) {
            const float w = WidthOf(l) * s;
            out.lines.push_back({std::move(l), w});
        }
        return out;
    };
    const float smallest = size * minScale_;
    // The lines as they are, at the full size: what any room they fit in gives, at any size (see LayOut).
    unwrappedWidths_.clear();
    for (const Runs& l : lines)
        unwrappedWidths_.push_back(WidthOf(l));
    unwrappedWidest_ = widest(lines);
    if (FitsUnwrapped(unwrappedWidest_, unwrappedWidths_.size(), room)) {
        unwrapped_ = true;
        return done(lines, size);
    }
    unwrapped_ = false;
    for (float s = size; s >= smallest; s *= kShrinkStep)
        if (fits(lines, s)) return done(lines, s);
    for (float s = size; s >= smallest; s *= kShrinkStep)
        if (std::vector<Runs> wrapped = Wrap(lines, width / s); fits(wrapped, s)) return done(std::move(wrapped), s);
    std::vector<Runs> wrapped = Wrap(lines, width / smallest);
    const auto keep =
        static_cast<size_t>(std::max(1.f, std::floor((height / smallest - kGlyphHeight) / kLineSpacing) + 1.f));
    if (wrapped.size() > keep) {
        wrapped.resize(keep);
        wrapped.back() = Ellipsised(wrapped.back(), width / smallest);
        out.cut = true;
    } else if (widest(wrapped) * smallest > width) {
        for (Runs& l : wrapped)
            if (WidthOf(l) * smallest > width) l = Ellipsised(l, width / smallest);
        out.cut = true;
    }
    return done(std::move(wrapped), smallest);
}

const TextMesh::Layout& TextMesh::LaidOut() const { return LayOut(true); }

const TextMesh::Layout& TextMesh::LayOut(bool colours) const {
    const float size = characterSize_ * std::fabs(transform()->lossyScale().y);
    const Vector2 anchor = Anchor();
    Rect box;
    bool own = true;
    if (box_) {
        const Vector3 scale = transform()->lossyScale();
        const Vector2 half{box_->x * std::fabs(scale.x) / 2.f, box_->y * std::fabs(scale.y) / 2.f};
        box = {anchor - half, anchor + half};
    } else {
        own = false;
        const ScreenSpace screen = ScreenSpace::Of(space_);
        const Vector2 a = screen.FromScreen({0.f, 0.f}),
                      b = screen.FromScreen({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
        box = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        const Transform* parent = transform()->parent();
        const Sprite* picture = parent ? parent->gameObject().GetComponent<Sprite>() : nullptr;
        if (picture && picture->drawSpace() == space_) {
            const Vector3 scale = parent->lossyScale();
            const Vector2 half{picture->size().x * std::fabs(scale.x) / 2.f,
                               picture->size().y * std::fabs(scale.y) / 2.f};
            const Vector2 at = parent->position();
            if (anchor.x > at.x - half.x && anchor.x < at.x + half.x && anchor.y > at.y - half.y &&
                anchor.y < at.y + half.y) {
                box = {at - half, at + half};
                own = true;
            }
        }
    }
    // The room the lines have around the anchor, by the side(s) the alignment grows them to; a world text on the
    // screen has all of it, as it moves inside.
    const bool moves = !own && space_ == DrawSpace::World;
    const float left = anchor.x - box.min.x, right = box.max.x - anchor.x;
    const Room room = moves ? Room{size, kBoxMargin * (box.max.x - box.min.x), box.max.y - box.min.y}
                            : Room{size,
                                   kBoxMargin * (alignment_ == TextAlign::Left    ? right
                                                 : alignment_ == TextAlign::Right ? left
                                                                                  : 2.f * std::min(left, right)),
                                   2.f * std::min(anchor.y - box.min.y, box.max.y - anchor.y)};
    // Laid out again only when something the layout depends on changed: the text, its colours, size and alignment,
    // and the room, unless the lines fit unwrapped at full size in the old room and the new one alike (a number
    // rising over the screen). The numbers are compared by their bits, so the same values always find the same
    // layout. Where only the lines' places are asked for, a text of one colour (no colour tags) keeps them while
    // its colour changes (a number fading out): its lines break the same in any colour.
    const std::array<float, 8> numbers{size,     room.width, room.height, minScale_,
                                       color_.r, color_.g,   color_.b,    color_.a};
    LayoutKey key;
    std::transform(numbers.begin(), numbers.end(), key.bits.begin(),
                   [](float f) { return std::bit_cast<std::uint32_t>(f); });
    key.alignment = static_cast<int>(alignment_);
    const bool sameText = laid_ && key.alignment == layoutKey_.alignment && text_ == layoutKey_.text;
    const bool anyColour = !colours && text_.find('<') == std::string::npos;
    const bool sameLook = sameText && key.bits[3] == layoutKey_.bits[3] &&
                          (anyColour || std::equal(key.bits.begin() + 4, key.bits.end(), layoutKey_.bits.begin() + 4));
    const bool sameSize = key.bits[0] == layoutKey_.bits[0];
    const bool sameRoom = key.bits[1] == layoutKey_.bits[1] && key.bits[2] == layoutKey_.bits[2];
    if (sameLook && sameSize && sameRoom) {
        // Laid out for just this.
    } else if (sameLook && unwrapped_ && FitsUnwrapped(unwrappedWidest_, unwrappedWidths_.size(), room)) {
        // The same lines at full size, however large that is now (a number that pops in scales).
        if (!sameSize) {
            layout_.size = size;
            for (size_t i = 0; i < layout_.lines.size(); ++i)
                layout_.lines[i].width = unwrappedWidths_[i] * size;
            std::copy(key.bits.begin(), key.bits.begin() + 3, layoutKey_.bits.begin());
        }
    } else {
        layout_ = Lay(room);
        key.text = text_;
        layoutKey_ = std::move(key);
        laid_ = true;
    }
    layout_.box = box;
    layout_.own = own;
    layout_.shift = moves ? IntoBox(anchor, box) : Vector2{};
    return layout_;
}

Vector2 TextMesh::IntoBox(Vector2 anchor, Rect box) const {
    float widest = 0.f;
    for (const Line& line : layout_.lines)
        widest = std::max(widest, line.width);
    const float x0 = alignment_ == TextAlign::Left     ? anchor.x
                     : alignment_ == TextAlign::Center ? anchor.x - widest / 2.f
                                                       : anchor.x - widest;
    const float x1 = x0 + widest, half = BlockHeight(layout_.lines.size()) * layout_.size / 2.f;
    const float y0 = anchor.y - half, y1 = anchor.y + half;
    // Wholly off the screen it is not seen at all, and stays where it is.
    if (x1 <= box.min.x || x0 >= box.max.x || y1 <= box.min.y || y0 >= box.max.y) return {};
    // The margin a font that sets a little wider than measured needs.
    const float pad = widest * (1.f / kBoxMargin - 1.f) / 2.f;
    // Texts float upwards: one at the bottom edge is raised into view, but one at the top is left to rise off it,
    // as held down there every number of a fight would pile up along the edge.
    return {Into(x0 - pad, x1 + pad, box.min.x, box.max.x), std::max(0.f, Into(y0, y1, box.min.y, box.max.y))};
}

std::vector<TextMesh::Rect> TextMesh::LineRects() const {
    std::vector<Rect> out;
    if (runs_.empty()) return out;
    const Layout& l = LayOut(false);
    const Vector2 anchor = Anchor() + l.shift;
    const float lineHeight = l.size * kLineSpacing;
    float y = anchor.y + lineHeight * static_cast<float>(l.lines.size() - 1) * 0.5f;
    for (const Line& line : l.lines) {
        const float x = alignment_ == TextAlign::Left     ? anchor.x
                        : alignment_ == TextAlign::Center ? anchor.x - line.width * 0.5f
                                                          : anchor.x - line.width;
        if (line.width > 0.f)
            out.push_back({{x, y - l.size * kGlyphHeight / 2.f}, {x + line.width, y + l.size * kGlyphHeight / 2.f}});
        y -= lineHeight;
    }
    return out;
}

void TextMesh::DrawRun(Canvas& canvas, Vector2 at, const TextRun& run, float size, TextAlign align) const {
    if (!outline_) {
        canvas.Text(space_, at, run.text, size, run.color, align);
        return;
    }
    const Color rim{outline_->r, outline_->g, outline_->b, outline_->a * run.color.a};
    canvas.OutlinedText(space_, at, run.text, size, run.color, align, rim);
}

void TextMesh::Draw(Canvas& canvas) {
    if (runs_.empty() || !isActiveAndEnabled()) return;
    const Layout& l = LaidOut();
    const Vector2 anchor = Anchor() + l.shift;
    const float lineHeight = l.size * kLineSpacing;
    float y = anchor.y + lineHeight * static_cast<float>(l.lines.size() - 1) * 0.5f;
    for (const Line& line : l.lines) {
        if (line.runs.size() == 1) {
            DrawRun(canvas, {anchor.x, y}, line.runs[0], l.size, alignment_);
        } else if (line.runs.size() > 1) {
            // Several colours on one line: the runs side by side.
            float x = alignment_ == TextAlign::Left     ? anchor.x
                      : alignment_ == TextAlign::Center ? anchor.x - line.width * 0.5f
                                                        : anchor.x - line.width;
            for (const TextRun& r : line.runs) {
                DrawRun(canvas, {x, y}, r, l.size, TextAlign::Left);
                x += TextMetrics::Width(r.text) * l.size;
            }
        }
        y -= lineHeight;
    }
}

} // namespace engine
