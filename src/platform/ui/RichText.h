#pragma once
// The rich-text colour tags of interface texts: "<color=green>id</color>", "<color=#ff8800>",
// "<color=#ff880080>". Tags nest; a tag that does not parse stays in the text as it is written.
#include "platform/core/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

class RichText {
  public:
    // Runs of one colour each, in order; text outside any tag has the base colour. A tag's colour
    // keeps the base's alpha on top of its own, so fading the text fades its coloured runs too.
    static std::vector<TextRun> Parse(std::string_view text, Color base);
    // A colour name ("red", any case) or #rrggbb / #rrggbbaa, optionally in double quotes.
    static bool ParseColor(std::string_view value, Color& out);
};

} // namespace engine
