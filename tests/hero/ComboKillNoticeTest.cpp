// The kill-streak notice as the arena holds it (its registered template): the picture and sound by
// streak, 1.5 s shown and 0.5 s fading, and a new notice during a fade starting over.
#include "content/templates/CombatFeedbackTemplates.h"
#include "hero/ComboNoti.h"
#include "platform/audio/AudioService.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/Sprite.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames of the fixed step while the notice is opaque, and until it has faded.
constexpr int kShownFrames = 90;
constexpr int kGoneFrames = 120;

// The scenario member is built before SetUp runs, so the audio controller and the notice are
// created while it exists. A test keeps one notice throughout, so a later streak reuses the object
// an earlier one has shown and hidden.
class KillNotice : public ::testing::Test {
  protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        auto* audio = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
        // Gives each clip member of the controller a clip made from its field name; Played later
        // compares names of recorded clips.
        for (const auto& effect : AudioController::Effects())
            audio->*effect.clip = engine::AudioClip::Effect(effect.clipField);
        // The template has to be registered before Instantiate can build the notice from its key.
        content::RegisterCombatFeedbackTemplates();
        notice = engine::Instantiate(content::kComboNotice);
        ASSERT_NE(notice, nullptr);
        noti = notice->GetComponent<ComboNoti>();
        ASSERT_NE(noti, nullptr);
        icon = noti->_icon.get();
        ASSERT_NE(icon, nullptr);
    }
    // Reading also empties the record, so each call returns only what has played since the call
    // before.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& sound : engine::AudioService::Current().Recorded())
            clips.push_back(sound.clip);
        engine::AudioService::Current().ClearRecorded();
        return clips;
    }
    bool Shown() const { return notice->activeSelf(); }
    float Alpha() const { return icon->color().a; }

    testing_support::Scenario world;
    engine::GameObject* notice = nullptr;
    ComboNoti* noti = nullptr;
    engine::Sprite* icon = nullptr;
};

TEST_F(KillNotice, PictureAndSoundByStreak) {
    struct Streak {
        int kills;
        const char* sprite;
        const char* clip;
    };
    const Streak streaks[] = {
        {2, "Double_kill", "double_Kill"}, {3, "Triple_kill", "triple_Kill"}, {4, "Ultra_kill", "ultra_Kill"},
        {5, "Penta_kill", "penta_Kill"},   {7, "Penta_kill", "penta_Kill"},
    };
    for (const Streak& s : streaks) {
        SCOPED_TRACE(s.kills);
        noti->SetNewCombo(s.kills);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(icon->spriteName(), s.sprite);
        EXPECT_EQ(Alpha(), 1.f);
        EXPECT_EQ(Played(), std::vector<std::string>{s.clip});
        // 121 frames take the notice one frame past its end, so the next row starts from a hidden
        // notice.
        world.Step(kGoneFrames + 1);
        EXPECT_FALSE(Shown());
    }
}

// The check comes one frame after the call, so it allows the notice to be hidden either in the
// call or in that frame.
TEST_F(KillNotice, AStreakBelowTwoShowsNothing) {
    for (int kills : {1, 0, -3}) {
        noti->SetNewCombo(kills);
        world.Step();
        EXPECT_FALSE(Shown()) << kills;
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(KillNotice, ShowsForOneAndAHalfSecondsThenFadesInHalfASecond) {
    noti->SetNewCombo(2);
    world.Step(kShownFrames - 1);
    EXPECT_EQ(Alpha(), 1.f);
    // Frame 89 + 15 = 104 lies between 90 and 120, so the alpha must be strictly between its two
    // ends.
    world.Step(15);
    EXPECT_TRUE(Shown());
    EXPECT_GT(Alpha(), 0.f);
    EXPECT_LT(Alpha(), 1.f);
    // 120 - 90 - 16 = 14 more frames reach frame 118, still shown; the next two reach 120, where
    // it must be gone.
    world.Step(kGoneFrames - kShownFrames - 16);
    EXPECT_TRUE(Shown());
    world.Step(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.f);
}

TEST_F(KillNotice, ANewStreakDuringTheFadeStartsOver) {
    noti->SetNewCombo(2);
    world.Step(kShownFrames + 15); // fading
    // Called at frame 105, halfway through the fade, so both the alpha and the picture have to be
    // reset.
    noti->SetNewCombo(3);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_EQ(icon->spriteName(), "Triple_kill");
    // Where the first notice's fade would have hidden it, the second one is still fully shown.
    world.Step(kGoneFrames - kShownFrames - 15 + 2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1.f);
    // The step before was 17 frames, so this one is 120 - 17 + 1 = 104, which ends 121 frames
    // after the second streak.
    world.Step(kGoneFrames - (kGoneFrames - kShownFrames - 15 + 2) + 1);
    EXPECT_FALSE(Shown());
}

} // namespace
