#pragma once
// Easing curves for tweens. The shapes come from tweeny; EaseValue pins both ends so that every
// curve starts exactly at 0 and ends exactly at 1 (tweeny's exponential curves stop short of them).
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack, // overshoots the end and settles back: the dialogs' pop-up
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for a normalised time t (clamped to [0, 1]); back and elastic curves leave [0, 1]
// in between.
float EaseValue(Ease ease, float t);

} // namespace engine
