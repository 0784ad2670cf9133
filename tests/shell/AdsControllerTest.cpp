// Rewarded adverts from the button press to the callback: the result reaches the callback on the main thread
// at a later drain, only the request that asked for it is paid, and a callback whose owner is gone is dropped.
#include "support/ShellFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/services/ScriptedAdProvider.h"
#include "shell/AdsController.h"
#include "shell/App.h"

#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Call = std::pair<int, bool>; // press number, result

// The steps a table row can be built from. Run maps each to a call on the controller, the scripted
// provider or the frame loop, so a row reads as a timeline.
enum class Act { Press, PressFromDialogThenCloseIt, Watch, WatchFromThread, CloseEarly, Interstitial, NotReady, Drain };

// The expected calls hold only callbacks that really arrive. A press whose result is dropped has
// no entry, which differs from an entry with false.
struct AdCase {
    const char* name;
    bool ready;
    std::vector<Act> acts;
    std::vector<Call> calls;
};

class AdsControllerTest : public shell_testing::ShellFixture {
  protected:
    // Also called by hand for each table row, so the recorded calls and the press counter are
    // reset here and not left to the construction of the fixture.
    void SetUp() override {
        ShellFixture::SetUp();
        calls.clear();
        presses = 0;
        provider = std::make_shared<engine::ScriptedAdProvider>();
        // Must come before Init, which starts whichever provider is in use at that moment.
        engine::AdProvider::Use(provider);
        App::Instance()->Init();
    }

    void Press() {
        // The number is taken at the press and captured by value, so a callback that comes late
        // still names its own press.
        const int press = presses++;
        App::Ad->ShowRewardedAd([this, press](bool ok) {
            calls.emplace_back(press, ok);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
    }

    // The owner is a component of the dialog, and the dialog is destroyed while the advert is
    // still pending. The callback must then be dropped, even if the advert is watched to its end.
    void PressFromDialogThenCloseIt() {
        engine::GameObject* dialog = engine::GameObject::Create("SystemGift");
        auto* owner = dialog->AddComponent<engine::Behaviour>();
        const int press = presses++;
        App::Ad->ShowRewardedAd(owner, [this, press](bool ok) { calls.emplace_back(press, ok); });
        engine::Destroy(dialog);
    }

    void Run(Act act) {
        switch (act) {
        case Act::Press:
            Press();
            break;
        case Act::PressFromDialogThenCloseIt:
            PressFromDialogThenCloseIt();
            break;
        case Act::Watch:
            EXPECT_TRUE(provider->Watch());
            break;
        case Act::WatchFromThread:
            EXPECT_TRUE(provider->WatchFromThread());
            break;
        case Act::CloseEarly:
            EXPECT_TRUE(provider->CloseEarly());
            break;
        case Act::Interstitial:
            provider->CompleteInterstitial();
            break;
        case Act::NotReady:
            provider->SetReady(false);
            break;
        case Act::Drain:
            // One frame, in which the main-thread queue is drained; results queued by the steps
            // before it arrive here.
            Step();
            break;
        }
    }

    std::shared_ptr<engine::ScriptedAdProvider> provider;
    std::vector<Call> calls;
    int presses = 0;
    // Taken while the fixture is constructed, on the thread that runs the test, and compared
    // inside the callback.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdsControllerTest, EachResultPaysOnlyTheRequestThatAskedForIt) {
    using A = Act;
    // In the late-result row, presses 0 and 1 each show an advert. The first Watch gives no
    // callback because press 1 has replaced press 0, and the second pays press 1, so {1, true} is
    // the whole result. Closing early likewise gives no callback, not a false one, while a press
    // with no advert ready does report false.
    const AdCase cases[] = {
        {"no advert ready", false, {A::Press, A::Drain}, {{0, false}}},
        {"watched to the end", true, {A::Press, A::Watch, A::Drain}, {{0, true}}},
        {"closed early, then a later press",
         true,
         {A::Press, A::CloseEarly, A::Drain, A::NotReady, A::Press, A::Drain},
         {{1, false}}},
        {"completion from another thread", true, {A::Press, A::WatchFromThread, A::Drain}, {{0, true}}},
        {"interstitial while a reward is pending",
         true,
         {A::Press, A::Interstitial, A::Drain, A::Watch, A::Drain},
         {{0, true}}},
        {"two quick presses, none ready", false, {A::Press, A::Press, A::Drain}, {{1, false}}},
        {"late result of an earlier press",
         true,
         {A::Press, A::Press, A::Watch, A::Drain, A::Watch, A::Drain},
         {{1, true}}},
        {"the asking dialog is gone", true, {A::PressFromDialogThenCloseIt, A::Watch, A::Drain}, {}},
        {"a second completion of one advert",
         true,
         {A::Press, A::Watch, A::Drain, A::Interstitial, A::Drain},
         {{0, true}}},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once before the test body and runs TearDown once after
        // it. Both therefore have to bear being repeated, and each row starts with fresh services.
        SetUp();
        provider->SetReady(c.ready);
        for (Act act : c.acts)
            Run(act);
        // Three more frames give a duplicate or stray callback the time to show up before the
        // lists are compared.
        Step(3);
        EXPECT_EQ(calls, c.calls);
        TearDown();
    }
}

// The first press fails at once for want of an advert, but its false result is only queued. The
// second press replaces it before the drain, so the single frame delivers {1, true} alone.
TEST_F(AdsControllerTest, TheCallbackNeverRunsInsideThePressNorBeforeTheNextDrain) {
    provider->SetReady(false);
    Press();
    EXPECT_TRUE(calls.empty());
    provider->SetReady(true);
    Press();
    provider->WatchFromThread();
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<Call>{{1, true}}));
}

TEST_F(AdsControllerTest, ShowsTheConfiguredPlacementWithItsRequestNumber) {
    engine::ServiceSettings settings;
    settings.rewardedPlacement = "gift";
    // Set after SetUp has already run Init, so the placement has to be read when an advert is
    // shown and not remembered from the start.
    engine::ServiceSettings::Use(settings);
    Press();
    Press();
    ASSERT_EQ(provider->shown().size(), 2u);
    EXPECT_EQ(provider->shown()[0].placement, "gift");
    // The request numbers must differ, because they are what tells a late result of the first
    // advert from one of the second.
    EXPECT_NE(provider->shown()[0].request, provider->shown()[1].request);
}

TEST_F(AdsControllerTest, InterstitialsShowNothingAndNeverCallBack) {
    bool called = false;
    App::Ad->ShowInterstitialAd([&] { called = true; });
    App::Ad->ShowInterstitialAd("video", [&] { called = true; });
    // Completes an interstitial although none was shown; even then neither overload may call back.
    provider->CompleteInterstitial();
    Step(2);
    EXPECT_FALSE(called);
    EXPECT_TRUE(provider->shown().empty());
}

} // namespace
