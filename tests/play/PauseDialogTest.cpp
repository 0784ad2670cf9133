// The pause dialog against the real play-scene driver in a bare world: when it may open and what it then stops,
// its two switches, the two templates, the scenes its buttons open, and an end of the pause that cannot get stuck.
#include "support/ResultFixture.h"

#include "content/scenes/PlayStage.h"
#include "content/templates/PauseDialogTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHitBox.h"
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

// Opens the pause dialog on a hand-built play driver and checks what opening, its buttons and
// closing do to the game. SetUp wires the driver to an anchor, a joystick and a pause button and
// starts a run; the tests then open the dialog, directly or through OpenAndPop, and click or call
// it. Results are read from global settings, the time scale, the active scene and the recorded
// sounds. Tests with several cases call TearDown and SetUp themselves, so each case starts from a
// fresh world.
class PauseDialog : public play_testing::ResultFixture {
  protected:
    void SetUp() override {
        ResultFixture::SetUp();
        content::RegisterPlayTemplates();
        content::RegisterPauseDialogTemplate();
        // These globals are set before the first Step, because the run that starts there reads its
        // stage from them.
        G::Tutorial = 5;
        G::idPet = -1;
        G::stage = 12;
        engine::World& world = engine::World::Current();
        // The driver's fields are filled while the world is under construction, and its first
        // frame runs only after everything is wired.
        world.BeginConstruction();
        GameObject* root = GameObject::Create("UIGamePlay");
        root->SetTag("UIGamePlay");
        driver = root->AddComponent<UIGamePlayController>();
        driver->AudioGamePlay = root->AddComponent<engine::AudioSource>();
        driver->pointMid = pointMid;
        joystick = GameObject::Create("SystemJoytick");
        driver->systemJoytick = joystick;
        pauseButton = GameObject::Create("BtnPause");
        driver->btnPause = pauseButton;
        world.EndConstruction();
        Step(); // the run of stage 12 starts
    }

    SystemPause* OpenAndPop() {
        SystemPause* pause = SystemPause::Open(*driver);
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value. Callers that need the pointer check it themselves.
        EXPECT_NE(pause, nullptr);
        Step(20);
        return pause;
    }

    // The object NAME anywhere under the dialog.
    static GameObject* Child(const SystemPause& pause, const std::string& name) {
        // Walks the tree with a stack instead of recursion, starting at the dialog itself. The
        // result is null when no object has the name, which the arena case uses to show that a
        // button is absent.
        std::vector<engine::Transform*> open{pause.transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject().name() == name) return &t->gameObject();
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        return nullptr;
    }

    static int Dialogs() { return static_cast<int>(engine::World::Current().FindObjectsOfType<SystemPause>().size()); }

  public:
    // Public because the case table below reaches these fields through a PauseDialog reference,
    // which protected access would not allow from a test's derived class.
    UIGamePlayController* driver = nullptr;
    GameObject* joystick = nullptr;
    GameObject* pauseButton = nullptr;
};

TEST_F(PauseDialog, OpensUnderTheCentreAnchorAndStopsTheGame) {
    SystemPause* pause = SystemPause::Open(*driver);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(joystick->activeSelf());
    // The dialog keeps its own copy of the stage number, which Replay later puts back.
    EXPECT_EQ(pause->crStage, 12);
    EXPECT_EQ(pause->_UIGamePlay.get(), driver->gameObject());
    EXPECT_EQ(pause->transform()->parent(), &pointMid->transform());
    EXPECT_EQ(pause->transform()->localPosition(), (engine::Vector3{}));
    EXPECT_EQ(PlayedEffects(), std::vector<std::string>{"buttonAll"});
}

TEST_F(PauseDialog, IsRefusedWithoutChangingAnything) {
    struct Case {
        const char* why;
        std::function<void(PauseDialog&)> arrange;
    };
    const Case cases[] = {
        {"already paused", [](PauseDialog& t) { SystemPause::Open(*t.driver); }},
        {"the run is won", [](PauseDialog& t) { t.driver->checkWin = true; }},
        {"the run is lost", [](PauseDialog& t) { t.driver->checkLose = true; }},
        {"the pause button is hidden", [](PauseDialog& t) { t.pauseButton->SetActive(false); }},
        {"no template", [](PauseDialog&) { engine::Resources::Clear(); }},
        {"a template without the dialog",
         [](PauseDialog&) {
             engine::Resources::Clear();
             engine::Resources::Register(SystemPause::kTemplate, [](GameObject&) {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The framework has already run SetUp once, so each round first tears that world down. The
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        c.arrange(*this);
        // Cleared after the arrangement, since in the first case the dialog opened there has
        // already played its click.
        engine::AudioService::Current().ClearRecorded();
        // Taken after the arrangement and not assumed: in the first case time is already at 0, the
        // joystick hidden and one dialog open, and a refusal must leave exactly that.
        const float scale = engine::Time::timeScale;
        const bool joystickShown = joystick->activeSelf();
        const int dialogs = Dialogs();
        EXPECT_EQ(SystemPause::Open(*driver), nullptr);
        Step();
        EXPECT_EQ(engine::Time::timeScale, scale);
        EXPECT_EQ(joystick->activeSelf(), joystickShown);
        EXPECT_EQ(Dialogs(), dialogs);
        // Counts the objects under the anchor as well as the dialogs, so an object made from a
        // template without the dialog must not be left there.
        EXPECT_EQ(pointMid->transform().children().size(), static_cast<std::size_t>(dialogs));
        EXPECT_TRUE(PlayedEffects().empty());
    }
}

TEST_F(PauseDialog, TheSwitchesFlipTheirSettingAndShowIt) {
    struct Case {
        int before;
        int after;
        // The click sounds as the setting was before the switch: only while sound was on (1).
        bool clickHeard;
    };
    // Any value other than 0 counts as on, so 2 switches to 0 just as 1 does. Its click stays
    // silent, though, because sound plays only at exactly 1.
    for (const Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{2, 0, false}}) {
        SCOPED_TRACE(c.before);
        for (const bool sound : {true, false}) {
            SCOPED_TRACE(sound ? "sound" : "music");
            TearDown();
            SetUp();
            int& setting = sound ? G::key_sound : G::key_music;
            // Sound is on by default, so in the music rounds the click must be heard. In the sound
            // rounds the next line overwrites this with the case's value.
            G::key_sound = 1;
            // Must come before the dialog opens, so that the mark and the toggle are first shown
            // from this value.
            setting = c.before;
            SystemPause* pause = OpenAndPop();
            const auto& mark = sound ? pause->OFFSound : pause->OFFMusic;
            ASSERT_TRUE(mark);
            // The mark lies below its switch, so the toggle is found by searching upwards from it.
            auto* toggle = mark->GetComponentInParent<engine::Toggle>();
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(mark->activeSelf(), c.before == 0);
            EXPECT_EQ(toggle->isOn(), c.before != 0);

            engine::AudioService::Current().ClearRecorded();
            toggle->Click();
            EXPECT_EQ(setting, c.after);
            EXPECT_EQ(mark->activeSelf(), c.after == 0);
            EXPECT_EQ(toggle->isOn(), c.after != 0);
            EXPECT_EQ(PlayedEffects().size(), (sound ? c.clickHeard : true) ? 1u : 0u);
        }
    }
}

TEST_F(PauseDialog, TheTemplatesOfferTheirButtonsOnTheBoard) {
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "stage");
        TearDown();
        SetUp();
        // Set after SetUp and before opening, because the choice between the two templates is made
        // when the dialog opens.
        G::isArena = arena;
        SystemPause* pause = OpenAndPop();
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->board);
        for (const char* name : {"BtnContinue", "BtnMenu", "BtnSound", "BtnMusic"}) {
            GameObject* button = Child(*pause, name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << name;
            // On the board, so they pop in and out with it.
            EXPECT_EQ(button->transform().parent(), &pause->board->transform()) << name;
        }
        // An arena run offers no replay, so the button must be missing there and present on a
        // normal stage.
        EXPECT_EQ(Child(*pause, "BtnReplay") != nullptr, !arena);
        EXPECT_EQ(pause->OFFSound->transform().parent(), &Child(*pause, "BtnSound")->transform());
        EXPECT_EQ(pause->OFFMusic->transform().parent(), &Child(*pause, "BtnMusic")->transform());
        // The shade that keeps taps off the scene lies beside the board, at full size from the first frame.
        GameObject* shade = Child(*pause, "Shade");
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->transform().parent(), pause->transform());
        EXPECT_NE(shade->GetComponent<engine::UiHitBox>(), nullptr);
    }
}

TEST_F(PauseDialog, ReplayAndMenuLoadTheirScenesWithTheGameStillStopped) {
    struct Case {
        const char* button;
        bool defense;
        const char* scene;
    };
    for (const Case& c : {Case{"BtnReplay", false, "LoadingGamePlay"}, Case{"BtnReplay", true, "LoadingShop"},
                          Case{"BtnMenu", false, "LoadingShop"}}) {
        SCOPED_TRACE(std::string(c.button) + (c.defense ? " in defense" : ""));
        TearDown();
        SetUp();
        SystemPause* pause = OpenAndPop();
        G::isDefense = c.defense;
        // Changed after the dialog has stored stage 12, so the check below can tell a restored
        // stage from one left alone.
        G::stage = 99;
        Child(*pause, c.button)->GetComponent<engine::Button>()->Click();
        // The scene change is checked after a frame has run, not straight after the click.
        Step();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(engine::Time::timeScale, 0.f) << "the loading screen starts time again";
        // A normal replay puts back the stored 12. A replay in defense and the menu both go to the
        // shop and leave 99 as it is.
        EXPECT_EQ(G::stage, c.defense || std::string(c.button) == "BtnMenu" ? 99 : 12);
    }
}

TEST_F(PauseDialog, ThePauseEndsEvenWithoutItsBoardOrDriver) {
    for (const bool driverGone : {false, true}) {
        SCOPED_TRACE(driverGone ? "driver gone" : "board gone");
        TearDown();
        SetUp();
        SystemPause* pause = OpenAndPop();
        // Held weakly, so the test can see the dialog disappear without touching a destroyed
        // object.
        const engine::WeakRef<SystemPause> dialog = pause;
        if (driverGone)
            engine::Destroy(driver->gameObject());
        else
            engine::Destroy(pause->board.get());
        Step();
        dialog->OnclickContinue();
        Step(20);
        EXPECT_FALSE(dialog);
        EXPECT_EQ(engine::Time::timeScale, 1.f);
    }
}

TEST_F(PauseDialog, ContinueTwiceClosesOnce) {
    SystemPause* pause = OpenAndPop();
    engine::AudioService::Current().ClearRecorded();
    pause->OnclickContinue();
    Step(5);
    pause->OnclickContinue();
    EXPECT_EQ(PlayedEffects().size(), 1u);
    Step(20);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

} // namespace
