/*
 * Gives each thread a clock of its own, so worlds on different threads do not share time; Reset
 * returns it to frame 0 with timeScale at 1, so scaled time runs again.
 */
#include "platform/core/Time.h"

namespace engine {

thread_local float Time::timeScale = 1.f;
thread_local float Time::deltaTime = 0.f;
thread_local float Time::unscaledDeltaTime = 0.f;
thread_local float Time::time = 0.f;
thread_local float Time::unscaledTime = 0.f;
thread_local float Time::fixedTime = 0.f;
thread_local int Time::frameCount = 0;
thread_local double Time::timeAsDouble = 0.0;
thread_local double Time::unscaledTimeAsDouble = 0.0;

void Time::Reset() {
    timeScale = 1.f;
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0.f;
    frameCount = 0;
    timeAsDouble = unscaledTimeAsDouble = 0.0;
}

} // namespace engine
