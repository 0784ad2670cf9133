#pragma once
// What Tween::Move and friends return: chainable settings of the new tween, and control of it later.
//   Tween::Scale(board, 1.f, 0.5f).SetEase(Ease::OutBack).SetUnscaled().OnComplete([this] { Ready(); });
// A default handle, or one from a call with bad arguments, refers to nothing and ignores everything.
// Handles may outlive their tween (and their world): they then report it as no longer active.
#include "platform/tween/Tweener.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tweener> tweener) : tweener_(std::move(tweener)) {}

    // The default ease is OutQuad.
    TweenHandle& SetEase(Ease ease);
    // Seconds on the tween's own clock before it starts; its start values are read after the delay.
    TweenHandle& SetDelay(float seconds);
    // loops: how many times to play (1 by default), -1 for ever. OnComplete comes after the last.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time, also while Time::timeScale is 0 (the pause dialog).
    TweenHandle& SetUnscaled(bool unscaled = true);
    // The duration given at creation becomes a speed in units (or degrees) per second.
    TweenHandle& SetSpeedBased(bool on = true);
    // The end given at creation becomes an offset from the start value.
    TweenHandle& SetRelative(bool on = true);
    // Ties a tween that has no object of its own (a value tween) to one: KillTweensOf finds it and it
    // dies with the object.
    TweenHandle& SetTarget(GameObject* target);
    // Callbacks are set before the tween runs; a finished tween ignores new ones.
    TweenHandle& OnComplete(std::function<void()> fn);
    // After every step of the tween, including its last.
    TweenHandle& OnUpdate(std::function<void()> fn);

    // Stops the tween where it is; with complete, jumps to its end and calls OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Waiting for its delay or playing.
    bool IsActive() const;
    // Played to its end (or was killed with complete).
    bool IsComplete() const;
    // Refers to a tween, running or not.
    explicit operator bool() const { return tweener_ != nullptr; }

  private:
    std::shared_ptr<Tweener> tweener_;
};

} // namespace engine
