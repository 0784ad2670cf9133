#include "platform/ui/TextMetrics.h"

#include <cstdint>

namespace engine {
namespace {

thread_local TextMetrics::Measure measure;

// Advance of a code point as a share of the text height, close to DejaVu Sans and Noto Sans CJK.
float Advance(uint32_t cp) {
    if (cp < 0x80) return cp == ' ' ? 0.32f : (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ? 0.66f : 0.56f;
    if (cp >= 0x0E31 && cp <= 0x0E4E) return 0.f; // Thai marks above and below
    if (cp >= 0x0E00 && cp < 0x0E80) return 0.6f;
    if (cp >= 0x1100) return 1.f; // Hangul, kana, CJK ideographs and full-width forms
    return 0.66f;
}

} // namespace

float TextMetrics::Width(const std::string& utf8) { return measure ? measure(utf8) : Estimate(utf8); }

float TextMetrics::Estimate(const std::string& utf8) {
    float width = 0.f;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : 0;
        uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3f);
        width += Advance(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return width;
}

void TextMetrics::SetMeasure(Measure m) { measure = std::move(m); }

} // namespace engine
