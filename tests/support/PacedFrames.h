#pragma once
// Steps the games of a LobbyFixture at the wall clock's pace, 60 frames a second: a real room server counts its
// time and rates on the wall, which lock-step frames would outrun. With a speed above 1 the frames run that many
// times faster, for a room server whose clock does too.
#include "support/LobbyFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

class PacedFrames {
  public:
    explicit PacedFrames(LobbyFixture& peers, double speed = 1.0)
        : peers_(peers), frame_(std::chrono::microseconds(16667) / speed), start_(std::chrono::steady_clock::now()) {}
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            peers_.Step();
            ++frames_;
            std::this_thread::sleep_until(
                start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frames_ * frame_));
        }
    }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

  private:
    LobbyFixture& peers_;
    std::chrono::duration<double, std::micro> frame_;
    std::chrono::steady_clock::time_point start_;
    int64_t frames_ = 0;
};

} // namespace testing_support
