/*
 * Queues actions under a lock and runs them in order of arrival, each outside the lock.
 */
#include "platform/core/Dispatcher.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <exception>

namespace engine {

void Dispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void Dispatcher::Drain() {
    size_t n;
    {
        std::lock_guard lock(mutex_);
        // The count is fixed up front: with two actions queued, a third added by the first stays
        // for the next drain, so a self-renewing action cannot hold the frame.
        n = queue_.size();
    }
    for (; n > 0; --n) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            // An action may itself have drained the queue, leaving the count too high.
            if (queue_.empty()) return;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            // One failing action does not stop those after it.
            Log::Error("main-thread action failed: {}", e.what());
        }
    }
}

size_t Dispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::shared_ptr<Dispatcher> MainThreadQueue() {
    World::Current().dispatcher();
    return World::Current().dispatcherPtr();
}

} // namespace engine
