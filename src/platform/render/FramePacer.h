#pragma once
// Keeps a window that has no vsync at a steady frame rate: each frame is shown on the next tick of a fixed
// grid. A frame that overran its tick starts the grid again from where it ended, so a slow frame is not
// followed by a burst of short ones.
#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    // The tick to wait for when a frame is done at `now` (now itself for the first frame and after an overrun).
    Clock::time_point Next(Clock::time_point now);
    // Sleeps until Next(now).
    void Wait();

  private:
    Clock::duration period_;
    Clock::time_point tick_{};
    bool started_ = false;
};

} // namespace engine
