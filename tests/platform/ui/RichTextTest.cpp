// Colour tags of interface texts cut into coloured runs; tags that do not parse stay literal.
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// For readable failures.
namespace engine {
// Prints the colour along with the text, since a wrong run often has the right text and differs in
// colour alone.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a << "}";
}
} // namespace engine

namespace {

// Unlike any colour the tags below give, so text that falls back to the base is told apart from
// text a tag has coloured.
constexpr Color kBase{0.9f, 0.8f, 0.7f, 1.f};
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
// The name green stands for half green, 128 of 255, as in CSS, and not for the full channel.
constexpr Color kGreen{0.f, 128.f / 255.f, 0.f, 1.f};
constexpr Color kBlue{0.f, 0.f, 1.f, 1.f};

TEST(RichText, TagsBecomeColouredRunsAndMalformedTagsStayLiteral) {
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    // An inner tag hands back to the outer one when it closes, so r, b, r come out red, blue, red.
    // Neighbours of the same colour join into one run, as "bc" shows, and a tag around nothing
    // gives none. In the eight-digit form the last pair is the alpha: 40 is 64 of 255. Keywords
    // are matched by case but colour names are not, so RED counts and Color does not. A closing
    // tag with nothing open stays as text.
    const std::vector<Case> cases = {
        {"", {}},
        {"plain text", {{"plain text", kBase}}},
        {"id <color=green>42</color>!", {{"id ", kBase}, {"42", kGreen}, {"!", kBase}}},
        {"<color=RED>a</color>", {{"a", kRed}}},
        {"<color=\"blue\">a</color>", {{"a", kBlue}}},
        {"<color=#ff8000>a</color>", {{"a", {1.f, 128.f / 255.f, 0.f, 1.f}}}},
        {"<color=#FF800040>a</color>", {{"a", {1.f, 128.f / 255.f, 0.f, 64.f / 255.f}}}},
        {"<color=red>r<color=blue>b</color>r</color>", {{"r", kRed}, {"b", kBlue}, {"r", kRed}}},
        {"<color=red>never closed", {{"never closed", kRed}}},
        {"<color=red></color>", {}},
        {"a<color=red>b</color><color=red>c</color>", {{"a", kBase}, {"bc", kRed}}},
        {"<color=green>名前</color>", {{"名前", kGreen}}},
        {"x < y > z", {{"x < y > z", kBase}}},
        // Malformed: kept as written.
        {"<color=nope>a</color>", {{"<color=nope>a</color>", kBase}}},
        {"<color=#12345>a", {{"<color=#12345>a", kBase}}},
        {"<color=#1234567>a", {{"<color=#1234567>a", kBase}}},
        {"<color=#gg0000>a", {{"<color=#gg0000>a", kBase}}},
        {"<color=>a", {{"<color=>a", kBase}}},
        {"<color=red a", {{"<color=red a", kBase}}},
        {"<Color=red>a", {{"<Color=red>a", kBase}}},
        {"</color>a", {{"</color>a", kBase}}},
        {"<color=red>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"<color=red>a<", {{"a<", kRed}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
}

TEST(RichText, TagColoursTakeTheBaseAlphaSoAFadeFadesThemToo) {
    const Color halfBase{1.f, 1.f, 1.f, 0.5f};
    // The tag's own alpha, 80 or 128 of 255, is multiplied by the base's 0.5, which gives about
    // 0.25. The red stays at 1, so of the base just the alpha reaches a tagged run.
    const auto runs = RichText::Parse("a<color=#ff000080>b</color>", halfBase);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f * 128.f / 255.f);
    EXPECT_FLOAT_EQ(runs[1].color.r, 1.f);
}

} // namespace
