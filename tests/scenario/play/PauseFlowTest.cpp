// The pause dialog on the real "GamePlay" scene, headless, with the player's taps and keys: the game stands still
// while the board pops in and out on real time, Continue gives the game back, Replay and Menu lead through their
// loading screens, the switches flip the settings at once without saving them, and in the arena the match goes on.
#include "support/PlayDriverFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PrefsStore.h"
#include "play/SystemPause.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using G = GameManager;
using play_testing::PlayDriverFixture;

// Different from the 40 that the replay test writes later, so the two stages cannot be confused.
constexpr int kStage = 12;
// 0.25 s of real time at the fixed step.
constexpr int kPopFrames = 15;

// A running stage with the player's input on top; it is not paused until a test taps the button or
// presses a key.
class PausedStage : public PlayDriverFixture {
  public:
    // The loadout runs after the stage number is set, so it can add to the defaults or replace
    // them. An empty function is skipped.
    explicit PausedStage(const std::function<void()>& loadout = {})
        : PlayDriverFixture([&] {
              G::stage = kStage;
              if (loadout) loadout();
          }) {}

    // Finds the button by name and touches the screen where the UI camera shows it. Press and
    // release fall on separate frames, so a tap takes two steps, which the timings below have to
    // allow for. A failed ASSERT ends the tap but not the test.
    void Tap(const std::string& name) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        const engine::Vector3 at = button->transform().position();
        const engine::Vector2 screen = engine::Camera::ui()->WorldToScreenPoint({at.x, at.y});
        engine::Input::Touch(1, screen, engine::TouchPhase::Began);
        Step();
        engine::Input::Touch(1, screen, engine::TouchPhase::Ended);
        Step();
    }

    // Like a tap, a key press takes two frames, one with the key down and one after its release.
    void Key(engine::KeyCode key) {
        engine::Input::PressKey(key);
        Step();
        engine::Input::ReleaseKey(key);
        Step();
    }

    static SystemPause* Dialog() { return engine::FindObjectOfType<SystemPause>(); }
    static int Dialogs() { return static_cast<int>(engine::World::Current().FindObjectsOfType<SystemPause>().size()); }
    // Gives -1 when there is no dialog or no board, a value outside the scales the board passes
    // through.
    static float BoardScale() {
        SystemPause* pause = Dialog();
        return pause && pause->board ? pause->board->transform().localScale().x : -1.f;
    }

    // The board's scale after each of FRAMES further frames.
    std::vector<float> WatchBoard(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            seen.push_back(BoardScale());
        }
        return seen;
    }

    // Waits up to 900 frames, 15 s at the fixed step, and returns false if the scene has not come
    // by then.
    bool ReachScene(const std::string& scene) {
        return world.StepUntil([&] { return engine::SceneManager::ActiveSceneName() == scene; }, 900);
    }
};

// Steps of STEP a frame from FROM: a linear tween on real time.
void ExpectLinear(const std::vector<float>& seen, float from, float step) {
    // Compares neighbouring frames, the first one with the starting value, so a jump or a stall
    // fails at the frame where it happens.
    float last = from;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i] - last, step, 1e-3f);
        last = seen[i];
    }
}

TEST(PauseFlow, TheGameStandsStillWhileTheBoardPopsInAndOutOnRealTime) {
    PausedStage play;
    UIGamePlayController& driver = play.driver();
    GameObject& hero = play.hero();
    // The first wave must still be pending here, or the later check that its timer stayed due
    // would prove nothing.
    ASSERT_TRUE(driver.IsInvoking("InstanceEnemy"));

    play.Tap("BtnPause");
    SystemPause* pause = PausedStage::Dialog();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(PlayDriverFixture::Shown(driver.systemJoytick));
    EXPECT_EQ(pause->transform()->parent(), &driver.pointMid->transform());
    EXPECT_EQ(pause->crStage, kStage);
    // From a tenth of its size to full size in 0.25 s of real time, evenly.
    const float opened = PausedStage::BoardScale();
    EXPECT_FLOAT_EQ(opened, 0.1f);
    {
        SCOPED_TRACE("pop-in");
        const std::vector<float> seen = play.WatchBoard(kPopFrames);
        // The remaining 0.9 over 15 frames is 0.06 a frame: 0.1, 0.16, 0.22 and so on up to 1.
        ExpectLinear(seen, opened, 0.9f / kPopFrames);
        EXPECT_FLOAT_EQ(seen.back(), 1.f);
    }

    // Seconds of real time pass, none of game time: the first wave's timer stays due, the hero stays put.
    const float gameTime = engine::Time::time;
    const engine::Vector3 heroAt = hero.transform().position();
    // The key is held throughout, so the hero is not standing still merely for lack of input.
    engine::Input::PressKey(engine::KeyCode::D);
    play.StepSeconds(3.f);
    engine::Input::ReleaseKey(engine::KeyCode::D);
    // An exact comparison on purpose: not even a fraction of a frame may be added to game time.
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_EQ(hero.transform().position(), heroAt);
    EXPECT_TRUE(driver.IsInvoking("InstanceEnemy"));
    EXPECT_FLOAT_EQ(PausedStage::BoardScale(), 1.f);

    play.Tap("BtnContinue");
    EXPECT_TRUE(PlayDriverFixture::Shown(driver.systemJoytick));
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "still stopped while the board closes";
    {
        SCOPED_TRACE("pop-out");
        const float closing = PausedStage::BoardScale();
        // The board closes from 1 to 0, not back to 0.1, so a step is 1/15 or about 0.067. The tap
        // has already used some of the closing frames; watching 12 more stops before the dialog
        // goes away and the scale reads -1.
        const std::vector<float> seen = play.WatchBoard(kPopFrames - 3);
        ExpectLinear(seen, closing, -1.f / kPopFrames);
    }
    EXPECT_TRUE(play.world.StepUntil([] { return PausedStage::Dialogs() == 0; }, 4));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    play.StepSeconds(2.5f);
    // The margin of half a second covers the frames the board still needed and the rounding of the
    // steps.
    EXPECT_GT(engine::Time::time, gameTime + 2.f);
    EXPECT_FALSE(GameManager::AllEnemy.empty()) << "the first wave came once time ran again";
}

TEST(PauseFlow, ThePauseKeyOpensAndContinues) {
    PausedStage play;
    play.Key(engine::KeyCode::Escape);
    ASSERT_EQ(PausedStage::Dialogs(), 1) << "the press that opened it does not close it";
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The board finishes opening first, so the next press meets a dialog at rest.
    play.Step(kPopFrames);

    play.Key(engine::KeyCode::Escape);
    // Pressed again while the board closes: no second dialog, no second close.
    play.Key(engine::KeyCode::P);
    // The dialog may be closing or already gone at this frame; what must not happen is a second
    // one.
    EXPECT_LE(PausedStage::Dialogs(), 1);
    play.Step(kPopFrames);
    EXPECT_EQ(PausedStage::Dialogs(), 0);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(PlayDriverFixture::Shown(play.driver().systemJoytick));

    play.Key(engine::KeyCode::P);
    EXPECT_EQ(PausedStage::Dialogs(), 1) << "P pauses as Escape does";
}

TEST(PauseFlow, ReplayAndMenuLeadThroughTheirLoadingScreens) {
    struct Case {
        const char* button;
        bool defense;
        const char* loading;
        const char* scene;
    };
    // Only a replay outside defense returns to the fight; the other three cases end in the shop.
    for (const Case& c :
         {Case{"BtnReplay", false, "LoadingGamePlay", "GamePlay"}, Case{"BtnReplay", true, "LoadingShop", "Shop"},
          Case{"BtnMenu", false, "LoadingShop", "Shop"}, Case{"BtnMenu", true, "LoadingShop", "Shop"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.defense ? " in defense" : ""));
        PausedStage play([&] { G::isDefense = c.defense; });
        std::vector<std::string> loaded;
        // Registered once the stage is up, so the list holds only what the button loads: the
        // loading screen first, then the scene it leads to.
        engine::SceneManager::AddSceneLoaded([&](const std::string& scene) { loaded.push_back(scene); });
        play.Tap("BtnPause");
        play.Step(kPopFrames);
        // Whatever else wrote the next stage, Replay plays the paused one again.
        G::stage = 40;
        play.Tap(c.button);
        ASSERT_TRUE(play.ReachScene(c.scene));
        EXPECT_EQ(loaded, (std::vector<std::string>{c.loading, c.scene}));
        EXPECT_EQ(engine::Time::timeScale, 1.f);
        if (std::string(c.scene) == "GamePlay") {
            play.Step();
            EXPECT_EQ(play.driver().crrStage, kStage);
        }
    }
}

TEST(PauseFlow, TheSwitchesFlipTheSettingsAtOnceAndSaveNothing) {
    PausedStage play;
    // The default of -1 stands for a missing key, so the later comparison also notices a key that
    // was not there before and has been written since.
    const int savedSound = engine::PlayerPrefs::GetInt("key_sound", -1);
    const int savedMusic = engine::PlayerPrefs::GetInt("key_music", -1);
    UIGamePlayController& driver = play.driver();
    ASSERT_TRUE(driver.AudioGamePlay);
    ASSERT_FALSE(driver.AudioGamePlay->mute);

    play.Tap("BtnPause");
    play.Step(kPopFrames);
    SystemPause* pause = PausedStage::Dialog();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->OFFSound->activeSelf());
    EXPECT_FALSE(pause->OFFMusic->activeSelf());

    play.Tap("BtnSound");
    play.Tap("BtnMusic");
    EXPECT_EQ(G::key_sound, 0);
    EXPECT_EQ(G::key_music, 0);
    EXPECT_TRUE(pause->OFFSound->activeSelf());
    EXPECT_TRUE(pause->OFFMusic->activeSelf());
    EXPECT_TRUE(driver.AudioGamePlay->mute) << "silenced though the game stands still";
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The settings in memory have changed by now, while the stored ones must still read as they
    // did before the dialog opened.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_sound", -1), savedSound);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_music", -1), savedMusic);

    // Sound stays off while music comes back, and that is enough to unmute the stage's audio
    // source: it follows the music switch.
    play.Tap("BtnMusic");
    EXPECT_EQ(G::key_music, 1);
    EXPECT_FALSE(pause->OFFMusic->activeSelf());
    EXPECT_FALSE(driver.AudioGamePlay->mute);
}

TEST(PauseFlow, InTheArenaTheMatchGoesOn) {
    PausedStage play([] { G::isArena = true; });
    // A scale that is neither 0 nor 1 shows up both a dialog that stops time and one that sets it
    // back to full speed on closing.
    engine::Time::timeScale = 0.5f;
    play.Tap("BtnPause");
    SystemPause* pause = PausedStage::Dialog();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::GameObject::Find("BtnReplay"), nullptr) << "a match is not replayed alone";
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    const float gameTime = engine::Time::time;
    play.Step(kPopFrames);
    EXPECT_FLOAT_EQ(PausedStage::BoardScale(), 1.f);
    EXPECT_GT(engine::Time::time, gameTime);

    play.Tap("BtnContinue");
    play.Step(kPopFrames);
    EXPECT_EQ(PausedStage::Dialogs(), 0);
    EXPECT_EQ(engine::Time::timeScale, 0.5f) << "closing leaves the time scale as it was";
}

TEST(PauseFlow, TheEndOfARunCannotBePaused) {
    PausedStage play;
    // The defeat leaves the time scale at 0.5. A pause would set it to 0, so the last check also
    // shows that neither the button nor the key got through.
    play.driver().Lose();
    play.Step();
    play.Tap("BtnPause");
    play.Key(engine::KeyCode::Escape);
    EXPECT_EQ(PausedStage::Dialogs(), 0);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
}

} // namespace
