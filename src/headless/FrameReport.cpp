#include "headless/FrameReport.h"

#include "enemies/EnemyController.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace headless {
namespace {

// Nearest rank: the smallest sample with at least q of all samples at or below it.
double Percentile(const std::vector<double>& sorted, double q) {
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

int LiveEnemies() {
    int n = 0;
    for (const auto& entry : GameManager::AllEnemy)
        if (const auto* e = entry ? entry->GetComponent<EnemyController>() : nullptr)
            if (!e->isdeath) ++n;
    return n;
}

void FrameReport::Sample() { Add(engine::World::Current().lastLogicSeconds() * 1e6, LiveEnemies()); }

void FrameReport::Add(double logicMicros, int liveEnemies) {
    micros_.push_back(logicMicros);
    liveEnemiesMax_ = std::max(liveEnemiesMax_, liveEnemies);
}

nlohmann::json FrameReport::Json() const {
    nlohmann::json frame = {{"mean", 0.}, {"p50", 0.}, {"p99", 0.}, {"max", 0.}};
    if (!micros_.empty()) {
        std::vector<double> sorted = micros_;
        std::sort(sorted.begin(), sorted.end());
        frame = {{"mean", std::accumulate(sorted.begin(), sorted.end(), 0.) / static_cast<double>(sorted.size())},
                 {"p50", Percentile(sorted, 0.5)},
                 {"p99", Percentile(sorted, 0.99)},
                 {"max", sorted.back()}};
    }
    const auto* physics = engine::World::Current().FindService<engine::PhysicsWorld>();
    return {{"frameMicros", frame},
            {"liveEnemiesMax", liveEnemiesMax_},
            {"physicsStepSeconds", physics ? physics->simulationSeconds() : 0.}};
}

} // namespace headless
