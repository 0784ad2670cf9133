#pragma once
// Scaled and unscaled game time of this world. Scaled time drives the fixed steps, delayed calls and
// waiting routines; unscaled time keeps running while timeScale is 0 (the pause dialog uses it).
namespace engine {

class Time {
  public:
    static constexpr float fixedDeltaTime = 0.02f;
    static thread_local float timeScale;
    static thread_local float deltaTime;
    static thread_local float unscaledDeltaTime;
    static thread_local float time;
    static thread_local float unscaledTime;
    static thread_local float fixedTime;
    static thread_local int frameCount;
    // Exact accumulators; the float fields above are read by game code.
    static thread_local double timeAsDouble;
    static thread_local double unscaledTimeAsDouble;

    static void Reset();
};

} // namespace engine
