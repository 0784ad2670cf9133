#pragma once
// How wide a line of text is, as a multiple of its height. The window measures with its fonts; without one (headless)
// an estimate by character stands in: narrow Latin and Cyrillic letters, wide CJK ones.
#include <functional>
#include <string>

namespace engine {

class TextMetrics {
  public:
    using Measure = std::function<float(const std::string& utf8)>;

    // The width of one line of UTF-8 text per unit of its height.
    static float Width(const std::string& utf8);
    static float Estimate(const std::string& utf8);
    // This thread's measure; an empty one brings the estimate back.
    static void SetMeasure(Measure measure);
};

} // namespace engine
