#include "platform/ui/TextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// Average advance of a character as a fraction of its height, for placing runs side by side.
constexpr float kAdvance = 0.5f;
constexpr float kLineSpacing = 1.2f;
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

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

using Line = std::vector<TextRun>;

std::vector<Line> SplitLines(const std::vector<TextRun>& runs) {
    std::vector<Line> lines(1);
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

void TextMesh::Draw(Canvas& canvas) {
    if (runs_.empty() || !isActiveAndEnabled()) return;
    const float size = characterSize_ * std::fabs(transform()->lossyScale().y);
    const Vector2 anchor = transform()->position();
    const std::vector<Line> lines = SplitLines(runs_);
    const float lineHeight = size * kLineSpacing;
    float y = anchor.y + lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
    for (const Line& line : lines) {
        if (line.size() == 1) {
            canvas.Text(space_, {anchor.x, y}, line[0].text, size, line[0].color, alignment_);
        } else if (line.size() > 1) {
            // Several colours on one line: lay the runs out left to right by an estimated width.
            float total = 0.f;
            for (const TextRun& r : line)
                total += static_cast<float>(CodePoints(r.text)) * size * kAdvance;
            float x = alignment_ == TextAlign::Left     ? anchor.x
                      : alignment_ == TextAlign::Center ? anchor.x - total * 0.5f
                                                        : anchor.x - total;
            for (const TextRun& r : line) {
                canvas.Text(space_, {x, y}, r.text, size, r.color, TextAlign::Left);
                x += static_cast<float>(CodePoints(r.text)) * size * kAdvance;
            }
        }
        y -= lineHeight;
    }
}

} // namespace engine
