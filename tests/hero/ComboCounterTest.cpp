// The hit-combo counter as the play scene holds it (its registered template), fed through the
// fighter's call-back: tiers by hit count, the pulse, and the end 3 s after the last hit.
#include "content/templates/CombatFeedbackTemplates.h"
#include "hero/ComBoController.h"
#include "hero/HeroCombat.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testing_support::Scenario;

// Frames of the fixed step in 3 s: the combo ends on the last of them.
constexpr int kComboFrames = 180;

class ComboCounter : public ::testing::Test {
  protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        content::RegisterCombatFeedbackTemplates();
        counter = engine::Instantiate(content::kComboCounter);
        ASSERT_NE(counter, nullptr);
        combo = counter->GetComponent<ComBoController>();
        ASSERT_NE(combo, nullptr);
    }
    void Hit(int times = 1) {
        for (int i = 0; i < times; ++i)
            HeroCombat::InstanceCombo(combo);
    }
    bool Shown() const { return counter->activeSelf(); }
    bool BonusShown() const { return combo->textMeshIncreaseDmg->gameObject()->activeSelf(); }
    std::string Count() const { return combo->textMeshNumberCombo->text(); }
    std::string Bonus() const { return combo->textMeshIncreaseDmg->text(); }
    float PulseScale() const { return combo->textMeshNumberCombo->transform()->localScale().x; }

    Scenario world;
    engine::GameObject* counter = nullptr;
    ComBoController* combo = nullptr;
};

TEST_F(ComboCounter, TiersOpenAtTenFiftyHundredTwentyAndTwoHundredForty) {
    struct Mark {
        int hits;
        int tier;
        const char* bonus;
        bool bonusShown;
    };
    const Mark marks[] = {
        {1, 0, "", false},     {9, 0, "", false},     {10, 1, "5%", false},  {11, 1, "5%", true},
        {49, 1, "5%", true},   {50, 2, "10%", true},  {119, 2, "10%", true}, {120, 3, "15%", true},
        {239, 3, "15%", true}, {240, 4, "20%", true}, {300, 4, "20%", true},
    };
    EXPECT_FALSE(Shown());
    int hits = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.hits);
        // A few hits a frame, the way a sweep over a crowd lands them.
        while (hits < m.hits) {
            Hit();
            if (++hits % 3 == 0) world.Step();
        }
        EXPECT_TRUE(Shown());
        EXPECT_EQ(combo->numberCombo, m.hits);
        EXPECT_EQ(Count(), std::to_string(m.hits));
        EXPECT_EQ(GameManager::numberDmgCombo, m.tier);
        EXPECT_EQ(Bonus(), m.bonus);
        EXPECT_EQ(BonusShown(), m.bonusShown);
    }
}

TEST_F(ComboCounter, EndsThreeSecondsAfterTheLastHit) {
    Hit(12);
    world.Step(kComboFrames - 6); // 2.9 s
    Hit();
    ASSERT_TRUE(Shown());
    world.Step(kComboFrames - 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(combo->numberCombo, 13);
    EXPECT_EQ(GameManager::numberDmgCombo, 1);

    world.Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(BonusShown());
    EXPECT_EQ(combo->numberCombo, 0);
    EXPECT_EQ(GameManager::numberDmgCombo, 0);
}

TEST_F(ComboCounter, TheNextHitAfterTheEndStartsAgainAtOne) {
    Hit(60);
    world.Step(kComboFrames);
    ASSERT_FALSE(Shown());
    Hit();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(GameManager::numberDmgCombo, 0);
    EXPECT_FALSE(BonusShown());
    world.Step(kComboFrames - 1);
    EXPECT_TRUE(Shown());
}

TEST_F(ComboCounter, AHitDuringThePulseOnlyCounts) {
    Hit();
    ASSERT_TRUE(combo->isRun);
    float largest = 1.f;
    for (int frame = 0; frame < 12; ++frame) {
        world.Step();
        largest = std::max(largest, PulseScale());
    }
    EXPECT_GT(largest, 1.3f);
    Hit(); // 0.2 s in, as the pulse turns back
    EXPECT_EQ(Count(), "2");
    world.Step(13);
    // The pulse that began with the first hit is over; a second one would still be growing.
    EXPECT_FALSE(combo->isRun);
    EXPECT_FLOAT_EQ(PulseScale(), 1.f);
    Hit();
    EXPECT_TRUE(combo->isRun);
}

TEST_F(ComboCounter, WithoutItsTextsTheTierStillCounts) {
    engine::GameObject* bare = engine::GameObject::Create("BareCombo");
    auto* plain = bare->AddComponent<ComBoController>();
    engine::Log::StartCapture();
    world.Step();
    for (int i = 0; i < 50; ++i)
        HeroCombat::InstanceCombo(plain);
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("textMeshNumberCombo"));
    EXPECT_EQ(GameManager::numberDmgCombo, 2);
    world.Step(kComboFrames);
    EXPECT_EQ(GameManager::numberDmgCombo, 0);
    EXPECT_FALSE(bare->activeSelf());
}

} // namespace
