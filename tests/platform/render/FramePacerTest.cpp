// The window's frame pacing without vsync: frames shown on a grid of 60 a second, no catching up after a slow
// frame.
#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Clock = engine::FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacer, FastFramesAreShownOnAGridOfSixtyASecondAndASlowOneStartsTheGridAgain) {
    engine::FramePacer pacer(60.0);
    const Clock::time_point start{std::chrono::seconds(100)};
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // The first frame is shown at once.
    EXPECT_EQ(pacer.Next(start), start);
    // Frames done early wait for their tick; one done late after a tick still waits for the next (the grid
    // holds however late the wake-up before it was).
    EXPECT_EQ(pacer.Next(start + microseconds(3000)), start + period);
    EXPECT_EQ(pacer.Next(start + period + microseconds(16000)), start + 2 * period);
    // A frame that overran its tick is shown at once and the grid starts from it: no burst of short frames.
    const Clock::time_point late = start + 3 * period + microseconds(9000);
    EXPECT_EQ(pacer.Next(late), late);
    EXPECT_EQ(pacer.Next(late + microseconds(1000)), late + period);
}

TEST(FramePacer, WaitSleepsTheRestOfTheFrame) {
    engine::FramePacer pacer(60.0);
    const Clock::time_point before = Clock::now();
    pacer.Wait();
    pacer.Wait();
    // The second frame waits for the tick a 60th of a second after the first; sleep_until never wakes early,
    // how late it wakes depends on the machine and is not checked.
    EXPECT_GE(Clock::now() - before, std::chrono::duration<double>(1.0 / 60.0));
}

} // namespace
