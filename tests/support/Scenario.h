#pragma once
// A headless game world for tests: a fresh world on this thread with a temporary data folder and a
// seed, stepped at a fixed 1/60 s, with access to objects by tag.
#include "platform/core/GameObject.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class Scenario {
  public:
    static constexpr float kStep = 1.f / 60.f;

    struct Config {
        uint32_t seed = 1;
        std::string scene;   // empty: an empty world, nothing booted
        std::string dataDir; // empty: a temporary folder of the scenario's own
    };

    Scenario();
    explicit Scenario(const Config& config);
    ~Scenario();

    // Boots the real game (content, data folder, first or given scene).
    bool Boot(const std::string& scene = {});
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until pred holds or maxFrames pass; true when it held.
    template <class Pred> bool StepUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    void Quit();

    engine::GameObject* WithTag(const std::string& tag) const;
    std::vector<engine::GameObject*> AllWithTag(const std::string& tag) const;
    const std::string& dataDir() const { return dataDir_; }

  private:
    Config config_;
    TempDir temp_;
    std::string dataDir_;
};

} // namespace testing_support
