/*
 * Keeps the world's tweens and steps them in one pass a frame. Add() shares each tweener with the
 * handle it returns, the pass advances it, and the sweep after the pass releases and drops the
 * finished ones. Killing removes no entry, so the indexes hold until that sweep.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

TweenService::TweenService() {
    World::Current().AddSystem(
        FramePhase::Animate, [this] { Advance(); }, kSystemOrder);
}

// No World::Current() here: the world is being torn down.
TweenService::~TweenService() {
    // Handles may still share these tweens; releasing marks unfinished ones killed and drops their
    // callbacks uncalled.
    for (auto& t : tweens_)
        t->Release();
}

TweenHandle TweenService::Add(std::shared_ptr<Tweener> tweener) {
    tweens_.push_back(tweener);
    return TweenHandle(std::move(tweener));
}

void TweenService::Advance() {
    // Tweens added by callbacks go to the end and wait for the next frame anyway.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tweener* t = tweens_[i].get();
        t->Advance(Time::deltaTime, Time::unscaledDeltaTime);
    }
    Sweep();
}

void TweenService::Sweep() {
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& t) {
        if (!t->finished()) return false;
        t->Release();
        return true;
    });
}

int TweenService::KillTweensOf(const GameObject* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Completing a tween may run a callback that adds more; those lie past n and are not killed.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tweener* t = tweens_[i].get();
        if (t->target() != target || t->finished()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenService::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished(); }));
}

} // namespace engine
