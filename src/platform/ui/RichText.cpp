/*
 * Splits a text with colour tags into runs of one colour in a single pass. Parse keeps a stack of
 * open colours and the start of the text not yet appended; an accepted tag first appends that text
 * in the colour on top, then pushes or pops. Tag values go through ParseColor, which reads hex
 * digits or looks up a name.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

constexpr std::array<NamedColor, 23> kNamed = {{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
}};

Color FromRgba(uint32_t v) {
    auto ch = [v](int shift) { return static_cast<float>((v >> shift) & 0xff) / 255.f; };
    return {ch(24), ch(16), ch(8), ch(0)};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Does not check the length: an empty view gives 0 and true, and more than eight digits push the
// first ones out, so the caller checks the count first.
bool ParseHex(std::string_view digits, uint32_t& out) {
    out = 0;
    for (char ch : digits) {
        const int c = std::tolower(static_cast<unsigned char>(ch));
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        out = out << 4 | static_cast<uint32_t>(d);
    }
    return true;
}

// Appends to the last run when it has the same colour, so the runs stay as few as the colours.
void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

} // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        uint32_t v;
        if ((digits.size() != 6 && digits.size() != 8) || !ParseHex(digits, v)) return false;
        // Six digits are moved up a byte and get full alpha: ff8800 becomes ff8800ff.
        out = FromRgba(digits.size() == 6 ? (v << 8 | 0xff) : v);
        return true;
    }
    for (const NamedColor& n : kNamed)
        if (EqualsIgnoreCase(n.name, value)) {
            out = FromRgba(n.rgba);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom, as a closing tag pops only what lies above it; back()
    // is thus valid throughout, and a stray closing tag stays in the text.
    std::vector<Color> open{base};
    size_t literal = 0; // start of the text not yet appended
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        if (text.substr(i, kOpen.size()) == kOpen) {
            const size_t valueStart = i + kOpen.size();
            const size_t end = text.find('>', valueStart);
            Color c;
            if (end != std::string_view::npos && ParseColor(text.substr(valueStart, end - valueStart), c)) {
                Append(runs, text.substr(literal, i - literal), open.back());
                // The alpha is multiplied by the base's, not the enclosing tag's, so nesting does
                // not fade a run twice.
                open.push_back({c.r, c.g, c.b, c.a * base.a});
                i = literal = end + 1;
                continue;
            }
        } else if (text.substr(i, kClose.size()) == kClose && open.size() > 1) {
            Append(runs, text.substr(literal, i - literal), open.back());
            open.pop_back();
            i = literal = i + kClose.size();
            continue;
        }
        // Moving on by one character, not past the closing bracket, lets the search find a sound
        // tag that starts inside a refused one.
        ++i; // not a tag that parses: it stays in the text
    }
    // A tag left open colours everything up to the end of the text.
    Append(runs, text.substr(literal), open.back());
    return runs;
}

} // namespace engine
