// The start-up object and the app-services check: outside services that start or fail as the settings say,
// a later copy of the start-up object that goes, and the screen kept awake.
#include "support/ShellFixture.h"

#include "platform/core/GameObject.h"
#include "platform/services/AppServices.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/PlayGames.h"
#include "platform/services/ScreenSleep.h"
#include "shell/AdsVideoController.h"
#include "shell/FirebaseController.h"

namespace {

// Creates the start-up component and the app-services controller under chosen settings, then reads
// what the services recorded. Settings must be in place before the component is added, because
// AddComponent already does the start-up work: the checks follow it with no Step. The dependency
// check ends later and has to be waited for.
class StartupTest : public shell_testing::ShellFixture {
  protected:
    // A fresh settings object replaces the one in use, so fields not set here return to their
    // defaults.
    void UseSettings(bool facebook, bool playGames, const std::string& appServices) {
        engine::ServiceSettings settings;
        settings.facebookAvailable = facebook;
        settings.playGamesAvailable = playGames;
        settings.appServicesStatus = appServices;
        engine::ServiceSettings::Use(settings);
    }
};

struct StartupCase {
    bool facebook;
    bool playGames;
    int activations;
    bool failureLogged;
};

TEST_F(StartupTest, TheSocialServicesStartOrFailBySetting) {
    // Activation and the log line follow the Facebook flag alone: with Play Games off, the third
    // row still expects one activation and no failure message.
    const StartupCase cases[] = {{true, true, 1, false}, {false, true, 0, true}, {true, false, 1, false}};
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facebook << c.playGames);
        // Each row needs a clean log and count; the failure logged in row two would otherwise
        // still be found in row three.
        SetUp();
        UseSettings(c.facebook, c.playGames, "Available");
        engine::GameObject::Create("AdsVideoController")->AddComponent<AdsVideoController>();
        EXPECT_EQ(engine::FacebookSdk::IsInitialized(), c.facebook);
        EXPECT_EQ(engine::FacebookSdk::activations(), c.activations);
        EXPECT_EQ(engine::Log::CapturedContains("Failed to Initialize the Facebook SDK"), c.failureLogged);
        EXPECT_EQ(engine::PlayGames::IsActive(), c.playGames);
        EXPECT_TRUE(engine::ScreenSleep::neverSleep());
        TearDown();
    }
}

TEST_F(StartupTest, ALaterCopyActivatesAgainThenDestroysItself) {
    AdsVideoController* first = engine::GameObject::Create("AdsVideoController")->AddComponent<AdsVideoController>();
    AdsVideoController* copy = engine::GameObject::Create("AdsVideoController")->AddComponent<AdsVideoController>();
    EXPECT_TRUE(first->alive());
    EXPECT_FALSE(copy->alive());
    EXPECT_EQ(AdsVideoController::singleton.get(), first);
    EXPECT_TRUE(first->gameObject()->persistent());
    // One activation comes from each object, as the copy activates before it goes.
    EXPECT_EQ(engine::FacebookSdk::activations(), 2);
}

struct CheckCase {
    const char* status;
    bool defaultApp;
};

TEST_F(StartupTest, TheDependencyCheckOnlyReadsTheDefaultAppWhenAvailable) {
    // An unknown status is handled like an unavailable one.
    const CheckCase cases[] = {{"Available", true}, {"UnavailableMissing", false}, {"Bogus", false}};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.status);
        SetUp();
        UseSettings(true, true, c.status);
        FirebaseController::Instance();
        Step();
        // Step lets the new controller start its check and this wait lets the check end; reading
        // the result earlier could miss it.
        engine::AppServices::WaitForChecks();
        EXPECT_EQ(engine::AppServices::DefaultInstanceCreated(), c.defaultApp);
        TearDown();
    }
}

} // namespace
