#pragma once
// The world's main-thread queue. Enqueue may be called from any thread (hold the shared_ptr);
// the world drains it once per frame, popping one action at a time and running it outside the
// lock, so an action may enqueue another (which then runs at the next drain).
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class Dispatcher {
  public:
    void Enqueue(std::function<void()> action);
    void Drain();
    size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// The current world's queue, to hand to worker threads.
std::shared_ptr<Dispatcher> MainThreadQueue();

} // namespace engine
