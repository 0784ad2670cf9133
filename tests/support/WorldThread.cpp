/*
 * Runs queued tasks one at a time, in order, on a single thread, while each Run caller blocks on a
 * future for its own task.
 */
#include "support/WorldThread.h"

#include <exception>
#include <future>

namespace testing_support {

WorldThread::WorldThread() : thread_([this] { Loop(); }) {}

WorldThread::~WorldThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void WorldThread::Run(std::function<void()> fn) {
    std::promise<void> done;
    std::future<void> result = done.get_future();
    {
        std::lock_guard lock(mutex_);
        // Capturing by reference works because Run waits for the result before its locals go away.
        tasks_.push_back([&] {
            try {
                fn();
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
    }
    cv_.notify_all();
    result.get();
}

void WorldThread::Loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
            // Stopping takes effect only once the queue is empty, so tasks already queued still
            // run.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

} // namespace testing_support
