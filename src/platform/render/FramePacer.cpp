/*
 * Paces frames by advancing one stored deadline and sleeping until it.
 */
#include "platform/render/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
    tick_ += period_;
    // tick_ starts at the clock's epoch, so the first call takes now instead of epoch plus one
    // period.
    if (!started_ || tick_ < now) tick_ = now;
    started_ = true;
    return tick_;
}

void FramePacer::Wait() { std::this_thread::sleep_until(Next(Clock::now())); }

} // namespace engine
