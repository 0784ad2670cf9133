#pragma once
// Per-frame figures of a run for its JSON report: the cost of the logic frame (input to end of frame,
// drawing excluded), the most enemies alive at once and the time the physics engine's own step took.
#include <nlohmann/json.hpp>

#include <vector>

namespace headless {

// Enemies of the run that are alive (a dying one still listed does not count).
int LiveEnemies();

class FrameReport {
  public:
    // After each frame: this world's last frame.
    void Sample();
    void Add(double logicMicros, int liveEnemies);
    // {"frameMicros": {mean, p50, p99, max}, "liveEnemiesMax": n, "physicsStepSeconds": s}; zeros before the
    // first sample.
    nlohmann::json Json() const;

  private:
    std::vector<double> micros_;
    int liveEnemiesMax_ = 0;
};

} // namespace headless
