#pragma once
// A thread that owns one game world, for tests that run several worlds in one process: the test
// hands it work (Run) and the worlds are stepped in turn, in lock-step.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace testing_support {

class WorldThread {
  public:
    WorldThread();
    ~WorldThread();
    WorldThread(const WorldThread&) = delete;
    WorldThread& operator=(const WorldThread&) = delete;

    // Runs fn on the world's thread and waits for it; an exception thrown there is thrown here.
    void Run(std::function<void()> fn);
    template <class F> auto Get(F&& fn) {
        decltype(fn()) out{};
        Run([&] { out = fn(); });
        return out;
    }

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> tasks_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace testing_support
