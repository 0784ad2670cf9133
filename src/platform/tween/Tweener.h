#pragma once
// One tween: its clock (delay, duration, loops, scaled or unscaled time), its ease and its callbacks.
// Subclasses say what an eased progress means for their target. The tween service owns tweeners and
// advances them once a frame; handles share them so that they can still be asked about afterwards.
#include "platform/core/WeakRef.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // every other loop plays backwards
};

class Tweener {
  public:
    enum class State { Waiting, Playing, Completed, Killed };

    // duration: seconds, or units per second once the tween is speed-based.
    explicit Tweener(float duration);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetSpeedBased(bool on);
    void SetRelative(bool on) { relative_ = on; }
    // The object the tween animates (KillTweensOf finds it by this) and the life it ends with.
    void Bind(const GameObject* target, std::shared_ptr<const Lifetime> life);
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }

    void Advance(float scaledDelta, float unscaledDelta);
    // Stops the tween; with complete, jumps to its end and calls OnComplete (unless its target is gone).
    void Kill(bool complete);
    // Lets go of callbacks and accessors; the service calls it once the tween is out of its list, never
    // while one of them may be running.
    void Release();

    State state() const { return state_; }
    bool finished() const { return state_ == State::Completed || state_ == State::Killed; }
    const GameObject* target() const { return target_; }
    bool bound() const { return life_ != nullptr; }

  protected:
    bool relative() const { return relative_; }
    // Captures start values when the tween starts playing, after its delay; false: nothing to animate.
    virtual bool Begin() = 0;
    // Puts the target at eased progress p: 0 the start, 1 the end, beyond either for overshooting eases.
    virtual void Apply(float p) = 0;
    // Distance covered, for speed-based timing; negative where a speed means nothing.
    virtual float Length() const { return -1.f; }
    virtual void ReleaseAccessors() {}

  private:
    bool TargetGone() const { return life_ && !life_->alive; }
    bool Start();
    void Step();
    void Finish();

    State state_ = State::Waiting;
    Ease ease_ = Ease::OutQuad;
    float durationOrSpeed_;
    double duration_;
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    int loops_ = 1; // -1: for ever
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool speedBased_ = false;
    bool relative_ = false;
    int createdFrame_;
    const GameObject* target_ = nullptr;
    std::shared_ptr<const Lifetime> life_;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
};

} // namespace engine
