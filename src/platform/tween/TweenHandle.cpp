/*
 * Forwards chained settings and control to a shared Tweener. An empty handle skips the call and
 * still returns itself, so a chain needs no test in between. Values are checked in the tweener,
 * while the code here guards targets and late callbacks.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (tweener_) tweener_->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tweener_) tweener_->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (tweener_) tweener_->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (tweener_) tweener_->SetUnscaled(unscaled);
    return *this;
}

TweenHandle& TweenHandle::SetSpeedBased(bool on) {
    if (tweener_) tweener_->SetSpeedBased(on);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool on) {
    if (tweener_) tweener_->SetRelative(on);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject* target) {
    if (!tweener_) return *this;
    if (!target) {
        Log::Warn("Tween.SetTarget: no object; ignored");
    } else if (tweener_->bound()) {
        // Naming the object a shape tween already follows (a move of its own transform) is no second target.
        if (tweener_->target() == target) return *this;
        Log::Warn("Tween.SetTarget: the tween already follows an object of its own; ignored");
    } else {
        // Binding makes bound() true, so a later call with another object ends in the warning
        // above.
        tweener_->Bind(target, target->lifetime());
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Finish() marks the tween finished before it calls back, so a callback set from inside
    // OnComplete is dropped and cannot replace the function that is running.
    if (tweener_ && !tweener_->finished()) tweener_->SetOnComplete(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (tweener_ && !tweener_->finished()) tweener_->SetOnUpdate(std::move(fn));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (tweener_) tweener_->Kill(complete);
}

bool TweenHandle::IsActive() const { return tweener_ && !tweener_->finished(); }

// A plain Kill() of an active tween leaves the state Killed, so this and IsActive() are both false
// afterwards.
bool TweenHandle::IsComplete() const { return tweener_ && tweener_->state() == Tweener::State::Completed; }

} // namespace engine
