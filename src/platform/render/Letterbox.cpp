/*
 * Compares aspect ratios to find the tighter axis, which sets one scale for both; the space left
 * on the other is halved into bars.
 */
#include "platform/render/Letterbox.h"

#include "platform/core/Camera.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox b;
    // An empty output keeps the default empty rectangle and avoids dividing by zero.
    if (outputWidth <= 0 || outputHeight <= 0) return b;
    const float want = static_cast<float>(Screen::width) / Screen::height;
    const float have = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    if (std::fabs(want - have) < 0.0001f) {
        b.w = outputWidth;
        b.h = outputHeight;
        b.scale = static_cast<float>(outputWidth) / Screen::width;
    } else if (want > have) {
        // Output is taller: bars above and below.
        b.scale = static_cast<float>(outputWidth) / Screen::width;
        b.w = outputWidth;
        // For 1280x1024 the scale is 1, h is 720 and y is 152.
        b.h = static_cast<int>(std::floor(Screen::height * b.scale));
        b.y = (outputHeight - b.h) / 2;
    } else {
        b.scale = static_cast<float>(outputHeight) / Screen::height;
        b.h = outputHeight;
        b.w = static_cast<int>(std::floor(Screen::width * b.scale));
        b.x = (outputWidth - b.w) / 2;
    }
    return b;
}

} // namespace engine
