#pragma once
// A bare world on this thread for the shell's components: in-memory store, default settings, game state at its
// defaults, stepped at a fixed 1/60 s. Nothing of the game's scenes is built.
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace shell_testing {

class ShellFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        engine::World::Reset();
        engine::PlayerPrefs::Use(nullptr);
        GameManager::ResetToDefaults();
        engine::ServiceSettings::Use(engine::ServiceSettings{});
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::World::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::World::Current().Frame(kStep);
    }
};

} // namespace shell_testing
