// The service hub: one object per service, each a child of the hub, and the adverts started with the
// configured game id.
#include "support/ShellFixture.h"

#include "platform/core/SceneManager.h"
#include "platform/services/ScriptedAdProvider.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "shell/FirebaseController.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/RateController.h"

namespace {

class AppTest : public shell_testing::ShellFixture {};

TEST_F(AppTest, InitLeavesOneChildPerServiceThatSurvivesSceneLoads) {
    // The settings and the provider go in before Init, which passes the game id on to the
    // provider.
    engine::ServiceSettings settings;
    settings.advertGameId = "4711";
    engine::ServiceSettings::Use(settings);
    auto provider = std::make_shared<engine::ScriptedAdProvider>();
    engine::AdProvider::Use(provider);

    App* app = App::Instance();
    app->Init();
    // A second Init must find the services in place. If it built them again, the counts of
    // AdsController and RateController below would be 2.
    app->Init();
    ASSERT_TRUE(App::Ad);
    ASSERT_TRUE(App::Rate);
    ASSERT_TRUE(App::Firebase);
    const engine::Transform* hub = app->transform();
    EXPECT_EQ(App::Ad->transform()->parent(), hub);
    EXPECT_EQ(App::Rate->transform()->parent(), hub);
    EXPECT_EQ(App::Firebase->transform()->parent(), hub);
    // The dispatcher has no pointer in App, so it is reached through its own instance; Init has to
    // create it under the hub as well.
    EXPECT_EQ(MainThreadDispatcher::MainThreadDispatcherPlaymode::Instance()->transform()->parent(), hub);
    EXPECT_EQ(engine::FindObjectsOfType<AdsController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<RateController>().size(), 1u);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_EQ(provider->gameId(), "4711");

    engine::SceneManager::RegisterScene("Next", [] {});
    // A scene change removes ordinary objects, so the services are still there afterwards only if
    // the hub is kept across loads.
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_TRUE(App::Ad);
    EXPECT_TRUE(MainThreadDispatcher::MainThreadDispatcherPlaymode::HasInstance());
}

} // namespace
