// The bosses the enemy runs itself (kinds 31 to 40) at a fixed step: which attack each roll picks, the draws
// after each attack, the charge of kind 31 and the regression that a boss killed on its way never strikes,
// the floating boss's volley and rest, the last boss's combo, the kamikaze run of kind 11 and the lunges.
#include "support/EnemyFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

// A boss in its stance, past its pause and its spawn shield, about to pick with ROLL.
EnemyController& Poised(EnemyFixture& stage, int kind, float distance, int roll) {
    // Kind 35 floats, so it starts at height -1. The other kinds start at -2.05, the height these
    // scenarios use for an enemy on the ground.
    return stage.Poised(kind, distance, roll, kind == 35 ? -1.f : -2.05f);
}

// Gives each case a fresh stage, fixes the roll and the distance, and lets the boss decide once.
// Kind 31 strikes on the rolls 0 to 3 and 8 to 11 and charges on 4 to 7. Kinds 36 and 37 let the
// distance choose on a low roll: kind 36 plays "attack2" at 3.5 but "attack1" at 3, and kind 37
// plays "attack1" at 2.7 but "attack3" at 2.6, so their limits lie between those values.
TEST(EnemyBoss, TheRollAndTheDistancePickTheAttack) {
    struct Case {
        int kind, roll;
        float distance;
        const char* anim;
    };
    for (const Case c : {Case{31, 0, 3.f, "attack3"},   Case{31, 3, 3.f, "attack3"},  Case{31, 4, 3.f, "run"},
                         Case{31, 7, 3.f, "run"},       Case{31, 8, 3.f, "attack3"},  Case{31, 11, 3.f, "attack3"},
                         Case{36, 0, 3.5f, "attack2"},  Case{36, 3, 3.f, "attack1"},  Case{36, 2, 2.f, "attack1"},
                         Case{36, 4, 3.5f, "attack3"},  Case{36, 8, 2.f, "attack3"},  Case{37, 0, 2.7f, "attack1"},
                         Case{37, 1, 2.6f, "attack3"},  Case{37, 5, 2.f, "attack2"},  Case{37, 9, 2.f, "attack3"},
                         Case{32, 0, 1.5f, "attack1"},  Case{32, 4, 1.5f, "attack2"}, Case{32, 8, 1.5f, "attack3"},
                         Case{38, 11, 1.5f, "attack3"}, Case{35, 0, 5.f, "attack1"},  Case{35, 6, 5.f, "attack2"},
                         Case{39, 7, 3.f, "attack2"}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " roll " << c.roll << " distance " << c.distance);
        EnemyFixture stage;
        EnemyController& e = Poised(stage, c.kind, c.distance, c.roll);
        stage.Decide();
        EXPECT_EQ(EnemyFixture::Animation(e), c.anim);
        // Holds for the charge too: a boss that only starts its "run" already counts as attacking.
        EXPECT_TRUE(e.isAttacking);
        EXPECT_EQ(e.isMove, c.kind == 31 && c.roll >= 4 && c.roll <= 7) << "only kind 31 charges";
        // This flag marks a pick made by distance, so it goes up for the rolls 0 to 3 of kinds 36
        // and 37 and stays down for their higher rolls. The next test shows that it blocks a
        // further pick.
        EXPECT_EQ(e.isAtking, (c.kind == 36 || c.kind == 37) && c.roll <= 3);
    }
}

// Checks the two conditions that hold back a pick apart from each other: first the flag of a
// distance pick already made, then the pause left in currentTime.
TEST(EnemyBoss, ADistancePickIsMadeOnceAndTheGateWaitsItsPause) {
    EnemyFixture stage;
    EnemyController& e = Poised(stage, 36, 3.5f, 0);
    // Without this flag, roll 0 at distance 3.5 would make kind 36 play "attack2", as the table
    // above has it.
    e.isAtking = true;
    stage.Decide();
    EXPECT_EQ(EnemyFixture::Animation(e), "idle") << "a pick already made picks nothing new";
    for (const float time : {1.5f, 1.4f}) {
        // The flag is cleared again so that the outcome depends on the time alone. "up" serves as
        // a marker: it survives at 1.5, where the boss leaves its animation as it is, and gives
        // way to "idle" at 1.4.
        e.isAtking = false;
        e.currentTime = time;
        e.SetAnim("up", false);
        stage.Decide();
        EXPECT_EQ(EnemyFixture::Animation(e), time == 1.5f ? "up" : "idle") << time;
    }
}

// Plays one attack of each kind to its end 150 times and collects the roll found after each. A
// range of 8 means rolls from 0 to 7. The range of 1 given for kind 46 means that its roll stays
// 0.
TEST(EnemyBoss, EachAttackDrawsTheNextRollFromTheKindsRange) {
    struct Case {
        int kind, range;
        const char* attack = "attack1";
    };
    // 46 picks by its cooldowns and draws none.
    for (const Case c : {Case{31, 8}, Case{34, 8}, Case{36, 8}, Case{37, 8}, Case{39, 8}, Case{32, 12}, Case{33, 12},
                         Case{38, 12}, Case{40, 12}, Case{41, 8}, Case{42, 12, "attack2"}, Case{43, 12, "attack3"},
                         Case{44, 12, "attack3"}, Case{45, 12}, Case{46, 1, "attack"}}) {
        SCOPED_TRACE(c.kind);
        EnemyFixture stage;
        stage.Hero(-40.f); // out of sight: the boss only completes what it is given
        EnemyController& e = stage.Started(c.kind, 5.f);
        // At 60 times the speed, one frame of 1/60 s plays a whole second of animation, so the two
        // steps below are enough to complete an attack.
        e.skeletonAnimationHead->timeScale = 60.f;
        std::set<int> rolls;
        for (int i = 0; i < 150; ++i) {
            e.skeletonAnimationHead->state.SetAnimation(0, c.attack, false);
            stage.Step(2);
            rolls.insert(e.randomAtk);
        }
        // The set is sorted, so its ends are the lowest and the highest roll seen. If the draws
        // are even, 150 of them miss a given end of a range of 12 about twice in a million runs.
        EXPECT_EQ(*rolls.begin(), 0);
        EXPECT_EQ(*rolls.rbegin(), c.range - 1);
    }
}

// Follows one full round of kind 35: six single shots, the volley, the drop, the rest on the
// ground and the climb back to its height of -1.
TEST(EnemyBoss, TheFloatingBossFiresSixShotsThenItsVolleyAndRestsEightSecondsOnTheGround) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(35, 5.f, -1.f);
    // Watch stops as soon as "attack2" plays or the 30 seconds are over. The check on the last
    // entry tells the two apart before the shots are counted.
    const auto seen = stage.Watch(e, 60 * 30, "attack2");
    ASSERT_EQ(seen.back(), "attack2");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "attack1"), 6);
    EXPECT_EQ(stage.Watch(e, 120, "die").back(), "die") << "it drops after the volley";
    EXPECT_TRUE(e.isDown);
    stage.StepSeconds(1.1f);
    EXPECT_NEAR(e.transform()->position().y, -2.f, 1e-3f);
    // About 7.1 seconds have now passed since "die" began, so the rest of eight seconds is still
    // running. The 1.5 seconds further down bring it to 8.6, past its end.
    stage.StepSeconds(6.f);
    EXPECT_TRUE(e.isDown);
    EXPECT_EQ(EnemyFixture::Animation(e), "die") << "it neither chases nor attacks lying down";
    stage.StepSeconds(1.5f);
    EXPECT_FALSE(e.isDown);
    stage.StepSeconds(1.f);
    EXPECT_NEAR(e.transform()->position().y, -1.f, 1e-3f) << "back up in the air";
    // The six shots and the volley make seven, and lying down adds nothing to the count.
    EXPECT_EQ(e.countAtk, 7);
}

// The charge ends 5 units from the hero, on the side the boss starts from: from 10 with the hero
// at 6 it runs to 11. Beyond the limits it takes the other side: from 16 with the hero at 12 it
// runs to 7, and from -10 with the hero at -7 to -2. Both limits are strict, since a boss at
// exactly 14 still goes to 15 and one at -8 to -10. A boss at the hero's own x goes 5 to the left.
TEST(EnemyBoss, KindThirtyOneChargesPastTheHeroAndStrikesShielded) {
    struct Case {
        float boss, hero, to;
        bool facesRight;
    };
    // Past the hero by 5, but never out of the field's far end: from beyond 14 (or before -8) it turns back.
    for (const Case c : {Case{16.f, 12.f, 7.f, false}, Case{10.f, 6.f, 11.f, true}, Case{14.f, 10.f, 15.f, true},
                         Case{-10.f, -7.f, -2.f, true}, Case{0.f, 3.f, -2.f, false}, Case{-8.f, -5.f, -10.f, false},
                         Case{5.f, 5.f, 0.f, false}}) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " hero " << c.hero);
        EnemyFixture stage;
        // Roll 5 is one of the charging rolls. The places that come with this call are replaced by
        // the case's own before the boss decides.
        EnemyController& e = Poised(stage, 31, 0.f, 5);
        stage.Hero(c.hero);
        e.transform()->SetPosition({c.boss, -2.05f, 0.f});
        stage.Decide();
        ASSERT_TRUE(e.isMove);
        EXPECT_TRUE(e.isSkill);
        // The skeleton runs at 4 during the charge and at 1.5 once the strike begins, so the speed
        // must be set anew when the charge ends.
        EXPECT_FLOAT_EQ(e.skeletonAnimationHead->timeScale, 4.f);
        EXPECT_EQ(EnemyFixture::FlipX(e), c.facesRight) << "its art faces -x: facing +x is flipped";
        EXPECT_EQ(stage.Watch(e, 60 * 4, "attack2").back(), "attack2");
        // Read in the frame in which "attack2" was first seen, so this is where the charge ended.
        // The tolerance allows for the length of the last step.
        EXPECT_NEAR(EnemyFixture::X(e), c.to, 0.05f);
        EXPECT_TRUE(e.isShield) << "it strikes shielded";
        EXPECT_FLOAT_EQ(e.skeletonAnimationHead->timeScale, 1.5f);
        // The charge may have ended facing away from the hero. From 10 to 11 the boss ran to the
        // right while the hero stood at 6, so it has to turn left before it strikes.
        EXPECT_EQ(e.isRight, c.hero > EnemyFixture::X(e)) << "it turns to the hero to strike";
        EXPECT_TRUE(stage.world.StepUntil([&] { return !e.isShield; }, 60)) << "the strike's end drops the shield";
        EXPECT_FALSE(e.isMove);
    }
}

TEST(EnemyBoss, ABossKilledOnItsChargeNeverStrikes) {
    EnemyFixture stage;
    EnemyController& e = Poised(stage, 31, 0.f, 5);
    stage.Hero(12.f);
    // The longest charge of the table above, 9 units from 16 to 7, so that the death half a second
    // later falls on the way.
    e.transform()->SetPosition({16.f, -2.05f, 0.f});
    stage.Decide();
    ASSERT_TRUE(e.isMove);
    int events = 0;
    // Counts the animation events from the charge onwards. A strike or a shot that still went off
    // after the death would show up here, even if the animation had changed again by the time it
    // is checked.
    e.skeletonAnimationHead->state.OnEvent([&](engine::TrackEntry&, const engine::AnimationEvent&) { ++events; });
    stage.StepSeconds(0.5f);
    e.isdeath = true;
    // One frame for the controller to notice the death. The position is taken after it, so
    // movement from the frame of the death does not count as sliding on.
    stage.Step();
    const float x = EnemyFixture::X(e);
    stage.StepSeconds(3.f);
    EXPECT_NEAR(EnemyFixture::X(e), x, 1e-3f) << "the charge stopped with its death";
    EXPECT_NE(EnemyFixture::Animation(e), "attack2");
    EXPECT_FALSE(e.isShield);
    EXPECT_EQ(events, 0) << "no strike, no shot";

    // Dying in the very frame the charge ends: the end of the charge finds it dead.
    EnemyFixture again;
    EnemyController& late = Poised(again, 31, 3.f, 5);
    again.Decide();
    late.isdeath = true;
    // Called directly, with no step after the death, so nothing else can have dealt with the death
    // first. The method itself has to refuse the strike and the shield.
    late.EndBoss1Move();
    EXPECT_NE(EnemyFixture::Animation(late), "attack2");
    EXPECT_FALSE(late.isShield);
}

// One approach leads through four attacks without a return to "idle" between them. After the last
// one the combo's counter and its flag are back at their start values.
TEST(EnemyBoss, TheLastBossChainsItsFourAttacksAndFallsWhenItDies) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(40, 1.5f);
    auto seen = stage.Watch(e, 60 * 6, "attack4");
    ASSERT_EQ(seen.back(), "attack4");
    // Drops whatever the boss played on its way to the hero. If "attack1" never came, this empties
    // the list and the comparison below fails.
    seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), "attack1"));
    EXPECT_EQ(seen, (std::vector<std::string>{"attack1", "attack2", "attack3", "attack4"}));
    EXPECT_EQ(stage.Watch(e, 60, "idle").back(), "idle");
    EXPECT_EQ(e.countAttack, 0);
    EXPECT_FALSE(e.next);

    e.SetAnim("die", false);
    // For this kind a request for "die" ends up as "fall".
    EXPECT_EQ(EnemyFixture::Animation(e), "fall");
    stage.StepSeconds(0.3f);
    e.SetAnim("die", false);
    // After 0.3 seconds the track would stand well past 0.01 if the second request had been
    // ignored because the same animation was already playing.
    EXPECT_LT(e.skeletonAnimationHead->state.GetCurrent(0)->trackTime(), 0.01f) << "played again from its start";
}

// Three separate stages: a run that reaches the hero, a run cut short by death, and a run that
// cannot begin because no hero was placed.
TEST(EnemyBoss, TheBomberRunsAtTheHeroAndBlowsUpShielded) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(11, 6.f);
    e.Killyourself();
    EXPECT_TRUE(e.isKillyourself);
    const std::string run = EnemyFixture::Animation(e);
    // Either run will do, so the test does not depend on which one was picked.
    EXPECT_TRUE(run == "run2" || run == "run3") << run;
    // No further call of the method may be pending, or the run would be started a second time.
    EXPECT_FALSE(e.IsInvoking("Killyourself"));
    EXPECT_EQ(stage.Watch(e, 60 * 4, "attack2").back(), "attack2");
    EXPECT_LE(std::fabs(EnemyFixture::X(e)), 0.8f + 1e-3f) << "at the hero, give or take 0.8";
    EXPECT_TRUE(e.isShield);

    EnemyFixture dying;
    dying.Hero(0.f);
    EnemyController& d = dying.Started(11, 6.f);
    d.Killyourself();
    dying.StepSeconds(0.5f);
    d.isdeath = true;
    dying.StepSeconds(3.f);
    EXPECT_NE(EnemyFixture::Animation(d), "attack2");
    // It started at 6, so it must have covered less than 3 units although 3 more seconds passed
    // after its death.
    EXPECT_GT(EnemyFixture::X(d), 3.f) << "its run ended with it";

    EnemyFixture alone;
    EnemyController& lonely = alone.Started(11, 6.f);
    engine::Log::StartCapture();
    lonely.Killyourself();
    engine::Log::StopCapture();
    EXPECT_FALSE(lonely.isKillyourself) << "nobody to run at: it fights on";
    EXPECT_TRUE(engine::Log::CapturedContains("nobody to run at"));
}

// The enemy stands at 1 and the hero at 0, so a lunge towards the hero lowers x. The push starts
// during the attack and must not outlast it.
TEST(EnemyBoss, LungesPushTheEnemyTowardsWhereItFaces) {
    for (const int kind : {8, 38, 39}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        stage.Hero(0.f);
        EnemyController& e = stage.Started(kind, 1.f);
        e.isattack = true;
        e.currentTime = 2.f;
        // Kinds 38 and 39 choose by their roll, and 0 leads to "attack1". Kind 8 is left with the
        // value it has.
        if (kind != 8) e.randomAtk = 0;
        stage.Step();
        ASSERT_EQ(EnemyFixture::Animation(e), "attack1");
        const float x = EnemyFixture::X(e);
        // The push does not start with the animation but some frames into it, so the test waits
        // for the flag before it measures.
        EXPECT_TRUE(stage.world.StepUntil([&] { return e.isMove; }, 30));
        stage.Step(2);
        EXPECT_LT(EnemyFixture::X(e), x - 0.05f) << "pushed towards the hero on its left";
        stage.StepSeconds(1.f);
        EXPECT_FALSE(e.isMove) << "the attack's end ends the lunge";
    }
}

// A status that ends while the lunge is under way cuts the attack short: the boss is free again, stops
// sliding and attacks once more instead of waiting for an attack that never completes.
TEST(EnemyBoss, AStatusEndingInALungeLeavesTheBossFreeToFightOn) {
    for (const int kind : {38, 39}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        stage.Hero(0.f);
        EnemyController& e = Poised(stage, kind, 1.f, 0);
        stage.Step();
        ASSERT_TRUE(stage.world.StepUntil([&] { return e.isMove; }, 30));
        // Ends the status by hand while isMove is still set. The attack will not complete now, so
        // this call has to undo what its completion would have undone.
        e.End();
        stage.Step();
        EXPECT_FALSE(e.isMove);
        EXPECT_TRUE(stage.world.StepUntil([&] { return e.isAttacking; }, 6 * 60)) << "it attacks again";
        // Twenty seconds would carry a boss that still slid far past the 6 units allowed. The
        // height shows that it did not drop below the ground either.
        stage.StepSeconds(20.f);
        EXPECT_LT(std::fabs(EnemyFixture::X(e)), 6.f) << "it fights by the hero, it does not slide away";
        EXPECT_GT(e.transform()->position().y, -3.f);
    }
}

// The death is set before "attack1" starts, so whatever events the animation sends reach a boss
// that is already dead. In a living boss of this kind "attack1" leads on to "attack2"; here
// neither the flag nor the counter may move.
TEST(EnemyBoss, ADeadEnemyIgnoresTheEventsOfWhatItWasPlaying) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(40, 1.5f);
    e.isdeath = true;
    e.skeletonAnimationHead->state.SetAnimation(0, "attack1", false);
    stage.StepSeconds(0.7f);
    EXPECT_FALSE(e.next) << "its combo does not go on";
    EXPECT_EQ(e.countAttack, 0);
}

} // namespace
