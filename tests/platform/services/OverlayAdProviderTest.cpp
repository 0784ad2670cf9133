// The desktop advert: watched once its countdown has run in real time, skipped without a word by its close
// button or Escape, and nothing under it takes the taps meanwhile.
#include "platform/services/OverlayAdProvider.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OverlayAdProviderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        engine::ServiceSettings settings;
        // One second is 60 of the frames that Step runs, which keeps the countdown short and easy
        // to count.
        settings.advertSeconds = 1.f;
        engine::ServiceSettings::Use(settings);
        auto* ui = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        ui->isUiCamera = true;
        ui->orthographicSize = engine::Screen::height / 2.f;
        provider = std::make_shared<engine::OverlayAdProvider>();
        // Only completions are recorded, each by the request number given to ShowRewarded, so an
        // empty list after an advert has closed means that it was skipped.
        provider->Subscribe(engine::AdProvider::Event::RewardedCompleted,
                            [this](const engine::AdCompletion& c) { completed.push_back(c.request); });
    }
    void TearDown() override { engine::World::Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::World::Current().Frame(1.f / 60.f);
    }
    // A tap at a screen pixel: down this frame, up the next.
    void Tap(engine::Vector2 screen) {
        engine::Input::Touch(1, screen, engine::TouchPhase::Began);
        Step();
        engine::Input::Touch(1, screen, engine::TouchPhase::Ended);
        Step();
    }
    // Searches the world for the overlay itself, so it doesn't depend on what the provider
    // reports.
    bool Showing() const { return engine::FindObjectOfType<engine::AdOverlay>() != nullptr; }

    std::shared_ptr<engine::OverlayAdProvider> provider;
    std::vector<uint64_t> completed;
};

TEST_F(OverlayAdProviderTest, TheCountdownRunsInRealTimeAndThenTheAdvertCountsAsWatched) {
    ASSERT_TRUE(provider->IsRewardedReady("rewardedVideo"));
    provider->ShowRewarded("rewardedVideo", 7);
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(provider->IsRewardedReady("rewardedVideo"));
    // A zero time scale stops game time, so the countdown can advance only on unscaled time. The
    // first 50 frames last about 0.83 seconds, short of the one second; 15 more bring it to about
    // 1.08, and the advert completes.
    engine::Time::timeScale = 0.f;
    Step(50);
    EXPECT_TRUE(completed.empty());
    Step(15);
    EXPECT_EQ(completed, std::vector<uint64_t>{7});
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(provider->IsRewardedReady("rewardedVideo"));
}

TEST_F(OverlayAdProviderTest, TheCloseButtonAndEscapeSkipWithoutACompletion) {
    provider->ShowRewarded("rewardedVideo", 1);
    Step();
    // The close button sits in the top right corner.
    Tap({engine::Screen::width - 60.f, 30.f});
    EXPECT_FALSE(Showing());
    provider->ShowRewarded("rewardedVideo", 2);
    // The key goes down before the frame that must react to it and is released after, so it isn't
    // still held during the frames that follow.
    engine::Input::PressKey(engine::KeyCode::Escape);
    Step();
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Showing());
    // Two seconds of frames, twice the advert's length: a countdown left running by either skip
    // would show up here as a completion.
    Step(120);
    EXPECT_TRUE(completed.empty());
}

TEST_F(OverlayAdProviderTest, TheGameUnderTheAdvertTakesNoTaps) {
    engine::GameObject* game = engine::GameObject::Create("GameButton");
    game->AddComponent<engine::UiHitBox>(engine::Vector2{400.f, 400.f});
    int clicks = 0;
    game->AddComponent<engine::Button>()->AddOnClick([&] { ++clicks; });
    // This first tap proves that the button can be hit at this point. Without it, an unchanged
    // count under the advert would prove nothing.
    Tap({640.f, 360.f});
    EXPECT_EQ(clicks, 1);
    provider->ShowRewarded("rewardedVideo", 1);
    Step();
    Tap({640.f, 360.f});
    EXPECT_EQ(clicks, 1);
    // The tap must not have closed the advert either, since an advert that had gone would no
    // longer be covering the button.
    EXPECT_TRUE(Showing());
}

TEST_F(OverlayAdProviderTest, NotReadyWhenTheSettingsSaySo) {
    // The provider was created in SetUp under other settings, so this passes only if readiness
    // follows the settings in use when it is asked.
    engine::ServiceSettings settings;
    settings.advertReady = false;
    engine::ServiceSettings::Use(settings);
    EXPECT_FALSE(provider->IsRewardedReady("rewardedVideo"));
}

} // namespace
