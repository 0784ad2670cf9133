/*
 * Turns a time fraction into eased progress by picking one of tweeny's curves. EaseValue settles
 * both ends itself, so the curves are run strictly between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <easing.h> // tweeny's curves alone: its tween classes are not used

namespace engine {
namespace {

// Running a curve from 0 to 1 gives the eased fraction itself, which callers can use to blend any
// kind of value. The ends are floats because tweeny returns the type of its ends, and integers
// would lose the fraction.
template <class Curve> float Run(const Curve& curve, float t) { return curve.run(t, 0.f, 1.f); }

} // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f; // also NaN
    // Times past the end stay at the end value, whatever the curve.
    if (t >= 1.f) return 1.f;
    using E = tweeny::easing;
    // In curves start slowly, Out curves end slowly and InOut curves do both, half each. At t =
    // 0.5 InQuad gives 0.25 and OutQuad 0.75; at t = 0.25 InOutQuad gives 0.125. A new Ease value
    // needs its own case here.
    switch (ease) {
    case Ease::Linear:
        return Run(E::linear, t);
    case Ease::InSine:
        return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
        return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
        return Run(E::sinusoidalInOut, t);
    case Ease::InQuad:
        return Run(E::quadraticIn, t);
    case Ease::OutQuad:
        return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
        return Run(E::quadraticInOut, t);
    case Ease::InCubic:
        return Run(E::cubicIn, t);
    case Ease::OutCubic:
        return Run(E::cubicOut, t);
    case Ease::InOutCubic:
        return Run(E::cubicInOut, t);
    case Ease::InQuart:
        return Run(E::quarticIn, t);
    case Ease::OutQuart:
        return Run(E::quarticOut, t);
    case Ease::InOutQuart:
        return Run(E::quarticInOut, t);
    case Ease::InQuint:
        return Run(E::quinticIn, t);
    case Ease::OutQuint:
        return Run(E::quinticOut, t);
    case Ease::InOutQuint:
        return Run(E::quinticInOut, t);
    case Ease::InExpo:
        return Run(E::exponentialIn, t);
    case Ease::OutExpo:
        return Run(E::exponentialOut, t);
    case Ease::InOutExpo:
        return Run(E::exponentialInOut, t);
    case Ease::InCirc:
        return Run(E::circularIn, t);
    case Ease::OutCirc:
        return Run(E::circularOut, t);
    case Ease::InOutCirc:
        return Run(E::circularInOut, t);
    case Ease::InElastic:
        return Run(E::elasticIn, t);
    case Ease::OutElastic:
        return Run(E::elasticOut, t);
    case Ease::InOutElastic:
        return Run(E::elasticInOut, t);
    // The back curves pass outside 0 to 1, so code that uses the result must cope with values
    // below 0 or above 1.
    case Ease::InBack:
        return Run(E::backIn, t);
    case Ease::OutBack:
        return Run(E::backOut, t);
    case Ease::InOutBack:
        return Run(E::backInOut, t);
    case Ease::InBounce:
        return Run(E::bounceIn, t);
    case Ease::OutBounce:
        return Run(E::bounceOut, t);
    case Ease::InOutBounce:
        return Run(E::bounceInOut, t);
    }
    // Reached just for a value that is not an enumerator, which then moves linearly.
    return t;
}

} // namespace engine
