#pragma once
// A tween of one value read and written through accessors (a position, a scale, a colour, a plain
// value handed to a callback). The start is read when the tween starts playing.
#include "platform/tween/TweenMath.h"
#include "platform/tween/Tweener.h"

#include <functional>

namespace engine {

template <class V> class PropertyTweener : public Tweener {
  public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    PropertyTweener(float duration, Getter get, Setter set, V end)
        : Tweener(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  protected:
    struct Ends {
        V from, to;
    };
    // Where the tween runs from and to, given the value it starts at: relative tweens end at
    // start + end.
    virtual Ends Resolve(V current, V end) const { return {current, relative() ? tweenmath::Add(current, end) : end}; }

    bool Begin() override {
        const Ends ends = Resolve(get_(), end_);
        from_ = ends.from;
        to_ = ends.to;
        return true;
    }
    void Apply(float p) override { set_(tweenmath::Lerp(from_, to_, p)); }
    float Length() const override { return tweenmath::Distance(from_, to_); }
    void ReleaseAccessors() override {
        get_ = nullptr;
        set_ = nullptr;
    }

  private:
    Getter get_;
    Setter set_;
    V end_;
    V from_{};
    V to_{};
};

} // namespace engine
