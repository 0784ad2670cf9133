#pragma once
// A turn about z in degrees. Fast takes the short way to the same angle, as a turn towards a heading
// should; FastBeyond360 turns through the whole difference, so a tween to -360 makes a full turn.
#include "platform/tween/PropertyTweener.h"

namespace engine {

enum class RotateMode { Fast, FastBeyond360 };

class RotateTweener : public PropertyTweener<float> {
  public:
    RotateTweener(float duration, Getter get, Setter set, float endDegrees, RotateMode mode)
        : PropertyTweener<float>(duration, std::move(get), std::move(set), endDegrees), mode_(mode) {}

  protected:
    // A relative turn is always the literal amount asked for. The short way starts from the current
    // angle written within 180 degrees of the end, so that the tween still ends on the exact angle.
    Ends Resolve(float current, float end) const override;

  private:
    RotateMode mode_;
};

} // namespace engine
