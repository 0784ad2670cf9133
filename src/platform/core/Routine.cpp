/*
 * Turns what a routine awaits into a RoutineWait stored in its promise, where the code that
 * resumes routines can read it. Time waits become absolute deadlines, and a nested routine becomes
 * a poll on its handle.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <exception>

namespace engine {

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    // Recorded at suspension so that a resume within the same frame can be told apart and held
    // back.
    wait.suspendFrame = Time::frameCount;
    h.promise().wait = std::move(wait);
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type; the exception stops here and the routine ends.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    RoutineWait r;
    r.kind = RoutineWait::Kind::Scaled;
    // The deadline is fixed when the wait begins: at time 10, a wait of 2.5 seconds gives 12.5.
    r.until = Time::timeAsDouble + static_cast<double>(w.seconds);
    return {std::move(r)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    RoutineWait r;
    r.kind = RoutineWait::Kind::Realtime;
    r.until = Time::unscaledTimeAsDouble + static_cast<double>(w.seconds);
    return {std::move(r)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    RoutineWait r;
    r.kind = RoutineWait::Kind::Frame;
    return {std::move(r)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForCondition w) {
    RoutineWait r;
    r.kind = RoutineWait::Kind::Until;
    r.pred = std::move(w.pred);
    return {std::move(r)};
}

Routine::PollAwaiter<Coroutine> Routine::promise_type::await_transform(Routine&& child) {
    // If the child finishes in its first synchronous run, the parent carries on without
    // suspending.
    return {World::Current().StartRoutine(owner, std::move(child), {})};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Emptied so that only one Routine destroys the coroutine frame.
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

} // namespace engine
