/*
 * Runs a tween's clock through Waiting, Playing and then Completed or Killed. Advance() uses up
 * the delay, Start() captures the start through Begin(), and Step() turns elapsed time into eased
 * progress for Apply(). A completing Kill() and the last step share Finish(). Both end states are
 * final.
 */
#include "platform/tween/Tweener.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times are floats summed in doubles: a 1 s tween at 1/60 s steps must end on frame 60.
constexpr double kEpsilon = 1e-6;
} // namespace

Tweener::Tweener(float duration) : durationOrSpeed_(duration), duration_(duration), createdFrame_(Time::frameCount) {}

void Tweener::SetDelay(float seconds) {
    // Written as a negated test so that NaN is refused too.
    if (!(seconds >= 0.f)) {
        Log::Warn("Tween.SetDelay: {} s is not a delay; ignored", seconds);
        return;
    }
    if (state_ == State::Waiting) delayLeft_ = seconds;
}

void Tweener::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) {
        Log::Warn("Tween.SetLoops: {} loops (use a count from 1, or -1 for ever); ignored", loops);
        return;
    }
    loops_ = loops;
    loopType_ = type;
}

void Tweener::SetSpeedBased(bool on) {
    if (on && !(durationOrSpeed_ > 0.f)) {
        Log::Warn("Tween.SetSpeedBased: a speed of {} units per second never arrives; ignored", durationOrSpeed_);
        return;
    }
    speedBased_ = on;
}

void Tweener::Bind(const GameObject* target, std::shared_ptr<const Lifetime> life) {
    target_ = target;
    life_ = std::move(life);
}

void Tweener::Advance(float scaledDelta, float unscaledDelta) {
    if (finished()) return;
    if (TargetGone()) {
        state_ = State::Killed;
        return;
    }
    // Like a delayed call, a tween's clock starts with the frame after the one that made it.
    if (createdFrame_ == Time::frameCount) return;
    double dt = unscaled_ ? unscaledDelta : scaledDelta;
    if (state_ == State::Waiting) {
        delayLeft_ -= dt;
        if (delayLeft_ > kEpsilon) return;
        // What the frame has beyond the delay counts as playing time: 0.02 s left and a 0.05 s
        // frame start the tween 0.03 s in.
        dt = std::max(0.0, -delayLeft_);
        if (!Start()) return;
    }
    elapsed_ += dt;
    Step();
}

bool Tweener::Start() {
    if (!Begin()) {
        state_ = State::Killed;
        return false;
    }
    state_ = State::Playing;
    if (speedBased_) {
        const float length = Length();
        // A length of 300 at speed 600 takes 0.5 s; a length of 0 gives duration 0, which Step()
        // finishes at once.
        if (length >= 0.f)
            duration_ = length / durationOrSpeed_;
        else
            Log::Warn("Tween: this kind of tween has no length for a speed; it takes {} s", durationOrSpeed_);
    }
    return true;
}

void Tweener::Step() {
    if (duration_ <= 0.0) {
        Finish();
        return;
    }
    // With a duration of 0.5 s, 1.2 s elapsed is 2 loops done and 0.4 of the third; at 0.7 s a
    // yoyo is 0.4 into its backward loop and eases 0.6.
    const double loopsDone = std::floor((elapsed_ + kEpsilon) / duration_);
    if (loops_ > 0 && loopsDone >= loops_) {
        Finish();
        return;
    }
    const double local = std::clamp((elapsed_ - loopsDone * duration_) / duration_, 0.0, 1.0);
    const bool backwards = loopType_ == LoopType::Yoyo && std::fmod(loopsDone, 2.0) == 1.0;
    Apply(EaseValue(ease_, static_cast<float>(backwards ? 1.0 - local : local)));
    if (onUpdate_ && !finished()) onUpdate_();
}

void Tweener::Finish() {
    // Set before the callbacks, so a Kill() from inside them returns at once and cannot finish the
    // tween twice.
    state_ = State::Completed;
    // An even number of yoyo loops comes back to where it began.
    const bool endsAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    Apply(endsAtStart ? 0.f : 1.f);
    // The target is tested again before each callback, since OnUpdate may have ended its life.
    if (onUpdate_ && !TargetGone()) onUpdate_();
    if (onComplete_ && !TargetGone()) onComplete_();
}

void Tweener::Kill(bool complete) {
    if (finished()) return;
    if (!complete || TargetGone()) {
        state_ = State::Killed;
        return;
    }
    // A tween still in its delay has no start values yet, so Start() must capture them before the
    // end is applied; if Begin() fails, the tween is left killed.
    if (state_ == State::Waiting && !Start()) return;
    Finish();
}

void Tweener::Release() {
    if (!finished()) state_ = State::Killed;
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    ReleaseAccessors();
}

} // namespace engine
