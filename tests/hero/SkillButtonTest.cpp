// The skill buttons on the real play scene: what a press starts, which states refuse it, and the cooldown that
// follows (overlay, seconds, tap box), cut by the weapon talent and by the zodiac power Power.
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "play/UIGamePlayController.h"
#include "support/SkillFixture.h"
#include "support/TargetFixture.h"

#include <gtest/gtest.h>

namespace hero_testing {
namespace {

constexpr int kSword = 2;

// A flag of the hero and the skills a press is still accepted for. A skill under way refuses the other two; its
// own button is cooling then, so it is not asked.
struct Gate {
    // One row per state. A null flag means a free hero, and the three answers are indexed by skill
    // from 0. Only isSock lets one skill through and refuses the rest: the third is still
    // accepted.
    const char* name;
    bool PlayerController::*flag;
    bool accepted[3];
    int own = -1;
};

// Calls the hero's handlers directly and so goes past the button's tap box. Whether a press is
// refused then depends on the hero's state alone. Skills count from 0 here and from 1 in the
// handlers' names.
void PressAsBound(PlayerController& hero, int skill) {
    if (skill == 0) hero.OnclickSkill1();
    if (skill == 1) hero.OnclickSkill2();
    if (skill == 2) hero.OnclickSkill3();
}

TEST(SkillButtons, EachStateAcceptsOnlyTheSkillsItAllows) {
    const Gate gates[] = {
        {"none", nullptr, {true, true, true}},
        {"isAttack", &PlayerController::isAttack, {false, false, false}},
        {"isJump", &PlayerController::isJump, {false, false, false}},
        {"isNga", &PlayerController::isNga, {false, false, false}},
        {"isDeath", &PlayerController::isDeath, {false, false, false}},
        {"isSock", &PlayerController::isSock, {false, false, true}},
        {"isSkill1", &PlayerController::isSkill1, {false, false, false}, 0},
        {"isSkill2", &PlayerController::isSkill2, {false, false, false}, 1},
        {"isSkill3", &PlayerController::isSkill3, {false, false, false}, 2},
    };
    for (const Gate& gate : gates) {
        for (int skill = 0; skill < 3; ++skill) {
            if (skill == gate.own) continue;
            SkillFixture stage(kSword);
            PlayerController& hero = stage.hero();
            // The flag is set by hand on a fresh stage, so one state is tested at a time and
            // nothing else that usually comes with it takes part.
            if (gate.flag) hero.*gate.flag = true;
            PressAsBound(hero, skill);
            EXPECT_EQ(stage.Icon(skill).isRotate, gate.accepted[skill]) << gate.name << ", skill " << skill + 1;
            // A refused press must neither cool the button nor start the skill, so both are
            // checked. The skill whose own flag was set is skipped above, so its flag here can
            // only come from the press.
            const bool flags[] = {hero.isSkill1, hero.isSkill2, hero.isSkill3};
            EXPECT_EQ(flags[skill], gate.accepted[skill]) << gate.name << ", skill " << skill + 1;
        }
    }
}

TEST(SkillButtons, AnAcceptedPressPlaysTheSkillAndCoolsItsButton) {
    for (int skill = 0; skill < 3; ++skill) {
        SkillFixture stage(kSword);
        stage.Press(skill);
        // One step lets the press reach the skeleton before its animation is read.
        stage.Step();
        const std::string anim = "skill" + std::to_string(skill + 1);
        EXPECT_EQ(stage.Animation(), anim);
        EXPECT_TRUE(stage.Icon(skill).isRotate);
        EXPECT_FALSE(stage.TapBoxOn(skill));
        EXPECT_TRUE(stage.Icon(skill).clipSkill->gameObject()->activeSelf());
        // The skill ends with its animation and the hero is free again; the button keeps cooling.
        EXPECT_TRUE(stage.StepUntil(
            [&] { return !stage.hero().isSkill1 && !stage.hero().isSkill2 && !stage.hero().isSkill3; }, 120));
        EXPECT_TRUE(stage.Icon(skill).isRotate);
    }
}

TEST(SkillButtons, APressFromTheGunPutsItAwayAndPlays) {
    for (const bool duringSwap : {false, true}) {
        SkillFixture stage(kSword);
        stage.Tap("BtnGun");
        // Waiting for "idle" lets the swap to the gun finish. Without the wait the press comes in
        // the middle of the swap, and both cases must end the same way.
        if (!duringSwap) stage.StepUntil([&] { return stage.Animation() == "idle"; }, 90);
        ASSERT_TRUE(stage.hero().isGun);
        EXPECT_EQ(stage.hero().isSwap, duringSwap);
        stage.Press(2);
        stage.Step();
        EXPECT_FALSE(stage.hero().isGun) << duringSwap;
        EXPECT_EQ(stage.Animation(), "skill3") << duringSwap;
        EXPECT_TRUE(stage.Icon(2).isRotate);
    }
}

TEST(SkillButtons, TheKeysPressTheButtonsAndAreRefusedWhileTheyCool) {
    SkillFixture stage(kSword);
    stage.Key(1);
    EXPECT_TRUE(stage.hero().isSkill2);
    ASSERT_TRUE(stage.StepUntil([&] { return !stage.hero().isSkill2; }, 120));
    // Here t is the time already cooled, counting up towards timeCD. A restarted cooldown would
    // bring it back down, so a higher value after the second key shows that it ran on.
    const float t = stage.Icon(1).t;
    stage.Key(1);
    EXPECT_FALSE(stage.hero().isSkill2) << "the key is refused like a tap while the box is off";
    stage.Step(10);
    EXPECT_TRUE(stage.Icon(1).isRotate);
    EXPECT_GT(stage.Icon(1).t, t) << "and the cooldown runs on, not restarted";
    stage.Press(1);
    EXPECT_FALSE(stage.hero().isSkill2);
}

// Every weapon's three cooldowns as its buttons take them, without a talent.
TEST(SkillButtons, EachWeaponsButtonsTakeItsThreeCooldowns) {
    // Rows are weapon ids and columns are skills. The 0 for the third skill of weapon 0 is a
    // filler that the loop never reads.
    const float seconds[12][3] = {
        {12.f, 18.f, 0.f},  {15.f, 18.f, 24.f}, {18.f, 15.f, 30.f}, {15.f, 24.f, 30.f},
        {18.f, 24.f, 35.f}, {15.f, 30.f, 28.f}, {16.f, 20.f, 30.f}, {20.f, 28.f, 36.f},
        {24.f, 30.f, 36.f}, {22.f, 30.f, 36.f}, {20.f, 30.f, 40.f}, {25.f, 35.f, 18.f},
    };
    for (int weapon = 0; weapon < 12; ++weapon) {
        SkillFixture stage(weapon);
        // The punch's third button is hidden: no skill, no cooldown.
        for (int skill = 0; skill < (weapon == 0 ? 2 : 3); ++skill) {
            EXPECT_FLOAT_EQ(stage.Icon(skill).timeCD, seconds[weapon][skill])
                << "weapon " << weapon << " skill " << skill;
            // Without a talent or a power the time in force equals the weapon's own time, so both
            // fields must hold the table's value.
            EXPECT_FLOAT_EQ(stage.Icon(skill).crrtimeCD, seconds[weapon][skill]);
        }
    }
}

// How many countdown steps a cooldown takes before the box comes back, and the number shown just after the use.
TEST(SkillButtons, ACooldownRunsInStepsOfAHundredthAndShowsTheSecondsLeft) {
    struct Case {
        int weapon, skill;
        float seconds;
        int steps;
    };
    // A step is a hundredth of the cooldown: 0.12 s for 12 s and 0.4 s for 40 s. Floats cannot
    // hold every such step exactly, so the sum can end just short of the whole and need a 101st
    // step. The exact counts catch a change in how the time is added up.
    const Case cases[] = {
        {0, 0, 12.f, 101}, {1, 0, 15.f, 101}, {2, 0, 18.f, 100}, {4, 2, 35.f, 100}, {10, 2, 40.f, 100}};
    for (const Case& c : cases) {
        SkillFixture stage(c.weapon);
        IconSkillController& icon = stage.Icon(c.skill);
        ASSERT_FLOAT_EQ(icon.timeCD, c.seconds);
        stage.Press(c.skill);
        EXPECT_EQ(icon.textmeshNumber->text(), std::to_string(static_cast<int>(c.seconds)));
        // The value of t is first read after the press, so the loop sees only the changes that
        // follow. Starting at 1 accounts for the step that belongs to the press.
        int steps = 1;
        float last = icon.t;
        int frames = 0;
        // The cap is 2700 frames, 45 s at 60 frames a second. That is more than the longest
        // cooldown here, 40 s, and it ends the test if the button never becomes ready.
        while (icon.isRotate && frames++ < 60 * 45) {
            EXPECT_FALSE(stage.TapBoxOn(c.skill));
            EXPECT_LE(icon.clipSkill->clipRect().y, 0.f);
            stage.Step();
            if (icon.t != last) ++steps;
            last = icon.t;
        }
        EXPECT_EQ(steps, c.steps) << c.seconds;
        EXPECT_TRUE(stage.TapBoxOn(c.skill));
        EXPECT_FALSE(icon.clipSkill->gameObject()->activeSelf());
    }
}

TEST(SkillButtons, TheCooldownTalentCutsWholeSeconds) {
    struct Case {
        int weapon, level;
        float seconds;
    };
    // A cut of less than a second is dropped: at level 3 the 30 s skill keeps its 30 s, while the
    // 35 s skill goes down to 34.
    for (const Case c : {Case{kSword, 0, 30.f}, Case{kSword, 3, 30.f}, Case{4, 0, 35.f}, Case{4, 3, 34.f}}) {
        // The level is set through the fixture's setup function because the cooldown is read as
        // soon as the stage is built. It is static, so it is put back to 0 at the end of each
        // round.
        SkillFixture stage(c.weapon, [&] { GameManager::levelTalentWp[2] = c.level; });
        EXPECT_FLOAT_EQ(stage.Icon(2).timeCD, c.seconds) << c.weapon << " at talent " << c.level;
        EXPECT_FLOAT_EQ(stage.Icon(2).crrtimeCD, c.seconds);
        GameManager::levelTalentWp[2] = 0;
    }
}

TEST(SkillButtons, PowerCutsTheCooldownAndItsEndKeepsTheTimeStillToWait) {
    SkillFixture stage(kSword, [] { GameManager::levelZodiac[3] = 1; });
    IconSkillController& icon = stage.Icon(0);
    ASSERT_FLOAT_EQ(icon.timeCD, 18.f);
    stage.Press(0);
    stage.StepSeconds(8.f); // 10 s left
    // The full time drops from 18 to 15 s, and of the 10 s still to wait about 2 remain. So t must
    // now stand near 13 on the new scale.
    icon.SetTimeCoolDown();
    EXPECT_FLOAT_EQ(icon.timeCD, 15.f);
    EXPECT_NEAR(icon.timeCD - icon.t, 2.f, 0.2f);
    stage.StepSeconds(1.f);
    const float left = icon.timeCD - icon.t;
    // About 1 s is left at this point. Going back to 18 s has to move t up to about 17, because a
    // t left near 14 would make the player wait 4 s instead of 1.
    icon.SetTimeCoolDownNormal();
    EXPECT_FLOAT_EQ(icon.timeCD, 18.f);
    EXPECT_NEAR(icon.timeCD - icon.t, left, 1.f);
    EXPECT_TRUE(stage.StepUntil([&] { return icon.ready(); }, 60 * 3));
    // Later uses wait the whole time again.
    stage.Press(0);
    // The second use is checked on both sides of 18 s, at 17.5 and at 18.5, so nothing of the
    // shortened time may remain.
    stage.StepSeconds(17.5f);
    EXPECT_FALSE(icon.ready());
    stage.StepSeconds(1.f);
    EXPECT_TRUE(icon.ready());
    GameManager::levelZodiac[3] = 0;
}

TEST(SkillButtons, AWeaponChangeMakesTheButtonReadyAndABadIdChangesNothing) {
    SkillFixture stage(kSword);
    IconSkillController& icon = stage.Icon(2);
    stage.Press(2);
    ASSERT_TRUE(icon.isRotate);
    // The ids run from 0 to 11, so 12 and -1 are the nearest values outside. Both must leave the
    // running cooldown and its length alone.
    icon.ChangeButtonSkill(12);
    icon.ChangeButtonSkill(-1);
    EXPECT_TRUE(icon.isRotate);
    EXPECT_FLOAT_EQ(icon.timeCD, 30.f);
    // A valid id ends the running cooldown at once, takes the new weapon's 40 s and changes the
    // picture.
    icon.ChangeButtonSkill(10);
    EXPECT_FALSE(icon.isRotate);
    EXPECT_TRUE(stage.TapBoxOn(2));
    EXPECT_FLOAT_EQ(icon.timeCD, 40.f);
    EXPECT_EQ(stage.Object(SkillFixture::Name(2)).GetComponent<engine::Sprite>()->spriteName(), "Whip_Skill3");
}

TEST(SkillButtons, ThePunchHasTwoSkills) {
    SkillFixture stage(0);
    EXPECT_TRUE(stage.hero().allSkill[0]->activeSelf());
    EXPECT_FALSE(stage.hero().allSkill[2]->activeSelf()) << "the third button is hidden";
    // The last skill the punch has: its button must work although the one after it is hidden.
    stage.Press(1);
    stage.Step();
    EXPECT_EQ(stage.Animation(), "skill2");
}

TEST(SkillButtons, TheBladesFirstSkillGivesThreeUsesBeforeItsCooldown) {
    constexpr int kBlade = 9;
    {
        SkillFixture stage(kBlade);
        for (int use = 1; use <= 3; ++use) {
            stage.Press(0);
            // The second press falls while the skill is still playing. If it counted, the cooldown
            // would start after two real uses.
            stage.Press(0); // while it plays: not counted
            EXPECT_TRUE(stage.hero().isSkill1);
            // The counter goes 1, 2 and back to 0: the third use clears it and starts the cooldown
            // in the same press.
            EXPECT_EQ(stage.hero().countSkillSword1, use % 3) << use;
            EXPECT_EQ(stage.Icon(0).isRotate, use == 3) << use;
            ASSERT_TRUE(stage.StepUntil([&] { return !stage.hero().isSkill1; }, 120));
        }
    }
    for (int uses = 1; uses <= 2; ++uses) {
        SkillFixture stage(kBlade);
        for (int use = 0; use < uses; ++use) {
            stage.Press(0);
            ASSERT_TRUE(stage.StepUntil([&] { return !stage.hero().isSkill1; }, 120));
        }
        // Each use takes about 0.9 s to play, which is subtracted so that the check falls about
        // 9.5 s after the first press: 8.6 s more after one use, 7.7 after two. One second later
        // the 10 s limit has passed, and the button cools although uses were left.
        stage.StepSeconds(9.5f - static_cast<float>(uses) * 0.9f);
        EXPECT_FALSE(stage.Icon(0).isRotate) << uses;
        stage.StepSeconds(1.f);
        EXPECT_TRUE(stage.Icon(0).isRotate) << uses << " use(s): cooling from 10 s after the first";
        // Running out of time clears the count too, so the next round starts again with three
        // uses.
        EXPECT_EQ(stage.hero().countSkillSword1, 0);
    }
}

} // namespace
} // namespace hero_testing

namespace hero_testing {
namespace {

TEST(SkillButtons, TheSwordsThirdSkillStrikesFarAndWaitsThirtySeconds) {
    SkillFixture stage(kSword);
    const float x = stage.hero().transform()->position().x;
    // The two targets stand on either side of the strike's reach, so one must be hit and the other
    // not. They have to be in place before the key is pressed.
    engine::GameObject* near = PlaceTarget("Enemy", x + 5.5f);
    engine::GameObject* far = PlaceTarget("Enemy", x + 6.5f);
    const int d = stage.hero().damagePlayerWp;
    stage.Key(2);
    ASSERT_TRUE(stage.StepUntil([&] { return !stage.hero().isSkill3; }, 120));
    // Five and a half times the weapon's damage in whole numbers. Multiplying first keeps the
    // half: for 25 it gives 275 / 2, which is 137. The list must hold this single hit.
    EXPECT_EQ(HitsOf(near), (std::vector<TargetHit>{{11 * d / 2, 2, false, true}}));
    EXPECT_TRUE(HitsOf(far).empty());
    EXPECT_FLOAT_EQ(stage.Icon(2).timeCD, 30.f);
    // The cooldown began with the key, so the time the skill took to play already counts. After 29
    // s more it is not yet over, and 1.2 s later the 30 s have passed in any case.
    stage.StepSeconds(29.f);
    EXPECT_FALSE(stage.Icon(2).ready());
    stage.StepSeconds(1.2f);
    EXPECT_TRUE(stage.Icon(2).ready());
}

TEST(SkillButtons, TheFirstTutorialStageStartsAtTheFirstSkillPressEvenARefusedOne) {
    for (const bool refused : {false, true}) {
        // The first stage starts waiting for the tutorial; its skill step comes with Tutorial 1.
        SkillFixture stage(kSword, [] { GameManager::Tutorial = 0; });
        auto* driver = engine::FindObjectOfType<UIGamePlayController>();
        // The driver must not be spawning yet, or the check after the press would say nothing
        // about what the press did.
        ASSERT_FALSE(driver->IsInvoking("InstanceEnemy"));
        GameManager::Tutorial = 1;
        // The stage may have no hand to point at the button, so one is made. The check that the
        // press removes it then has something to watch.
        if (!stage.hero().tu) stage.hero().tu = engine::GameObject::Create("Hand");
        engine::WeakRef<engine::GameObject> hand = stage.hero().tu;
        GameManager::isStop = false;
        // An attack under way makes the hero refuse the skill. The tutorial must still move on, so
        // only the button's cooldown differs between the two rounds.
        stage.hero().isAttack = refused;
        stage.hero().OnclickSkill1();
        stage.Step();
        EXPECT_FALSE(hand) << "the hand is gone";
        EXPECT_EQ(stage.Icon(0).isRotate, !refused);
        EXPECT_TRUE(driver->IsInvoking("InstanceEnemy")) << "the spawning started";
        // The second press must not start the spawning again, which would show as a change in the
        // wave count.
        const int waves = driver->countWave;
        stage.hero().OnclickSkill1();
        EXPECT_EQ(driver->countWave, waves) << "and is not started again";
        GameManager::Tutorial = 5;
    }
}

} // namespace
} // namespace hero_testing
