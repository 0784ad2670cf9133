/*
 * Sets up a clean world with a seeded random generator and drives it frame by frame. Construction
 * resets the shared engine state, then boots only if a scene is named; otherwise the test calls
 * Boot itself. The world is global to the engine, so destroying a Scenario resets whatever world
 * is current.
 */
#include "support/Scenario.h"

#include "content/GameBoot.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"

namespace testing_support {

Scenario::Scenario() : Scenario(Config{}) {}

Scenario::Scenario(const Config& config) : config_(config) {
    // Must come before Boot, which hands dataDir_ to the game.
    dataDir_ = config.dataDir.empty() ? temp_.str() : config.dataDir;
    engine::World::Reset();
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(config.seed);
    if (!config.scene.empty()) Boot(config.scene);
}

Scenario::~Scenario() { engine::World::Reset(); }

bool Scenario::Boot(const std::string& scene) { return content::Boot({dataDir_, config_.seed, scene, true}); }

void Scenario::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::World::Current().Frame(kStep);
}

void Scenario::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.6 s is 36 frames, while 0.005 s is 0.3 of a frame and steps
    // nothing.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    Step(frames);
}

void Scenario::Quit() { content::Quit(); }

engine::GameObject* Scenario::WithTag(const std::string& tag) const { return engine::GameObject::FindWithTag(tag); }

std::vector<engine::GameObject*> Scenario::AllWithTag(const std::string& tag) const {
    return engine::GameObject::FindGameObjectsWithTag(tag);
}

} // namespace testing_support
