// The ordinary enemies and the witch at a fixed step (and the gates of the bosses beside theirs): finding the hero,
// chasing, the attack gate of each movement style down to its exact threshold, the retreat of the shooters at the
// edges, the bands of the jumpers, and what a halted run, a completion or a landing do to them.
#include "support/EnemyFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

// An enemy started and settled on the ground, its spawn shield gone, before a case sets it up.
EnemyController& Ready(EnemyFixture& stage, int kind, float x) {
    // These 0.4 s run the real AI, so the clock and the animation have already moved on. Cases
    // that need an exact state use Started and a single Decide instead.
    EnemyController& e = stage.Started(kind, x);
    stage.StepSeconds(0.4f);
    return e;
}

TEST(EnemyAi, TheGateOpensOnlyPastItsThresholdAndEqualityChangesNothing) {
    struct Case {
        const char* name;
        // The distance picks the branch of the movement style, and the threshold is the value of
        // currentTime, in seconds, that its attack must exceed.
        int kind;
        float distance, threshold;
        const char* attack;
    };
    // Kind 0 stands and strikes, kind 2 keeps its distance and shoots, kind 1 jumps in (and strikes close
    // up after a shorter pause), the witch hunts with a half-second pause.
    for (const Case c :
         {Case{"stand and strike", 0, 1.f, 1.5f, "attack1"}, Case{"keep distance and shoot", 2, 5.f, 1.5f, "attack1"},
          Case{"jump in, close strike", 1, 1.f, 1.f, "attack1"}, Case{"jump in, leap", 1, 2.5f, 1.5f, "attack2"},
          Case{"witch", 18, 4.f, 0.5f, "attack1"}, Case{"boss", 33, 1.5f, 1.5f, "attack1"},
          Case{"the last boss", 40, 1.f, 0.5f, "attack1"}}) {
        // Kind 0 with its threshold of 1.5 shows the three outcomes: at 1.49 it goes to "idle", at
        // 1.5 nothing changes, at 1.51 it plays "attack1".
        for (const float dt : {-0.01f, 0.f, 0.01f}) {
            SCOPED_TRACE(testing::Message() << c.name << " at threshold " << (dt > 0 ? "+" : dt < 0 ? "-" : ""));
            EnemyFixture stage;
            stage.Hero(0.f);
            EnemyController& e = stage.Started(c.kind, c.distance);
            // Already in its stance, as an enemy waiting out its pause is.
            e.isattack = true;
            // "up" is a marker that neither side of the gate would set, so finding it afterwards
            // proves that equality took no branch.
            e.SetAnim("up", false);
            e.currentTime = c.threshold + dt;
            stage.Decide();
            // Both jumper cases are kind 1, and the distance separates them: from 2.5 it keeps
            // running in while it waits, from 1 it stands.
            const std::string below = c.kind == 1 && c.distance > 2.f ? "run" : "idle";
            EXPECT_EQ(EnemyFixture::Animation(e), dt > 0.f ? c.attack : dt < 0.f ? below : "up");
            EXPECT_TRUE(e.isattack);
            // The hero is at 0 and the enemy at positive x, so running in means a negative
            // velocity; in the other outcomes it stands still.
            EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), dt < 0.f && below == "run" ? -e.speed : 0.f);
        }
    }
}

TEST(EnemyAi, AnAttackThatIsPlayingIsNotRestartedAndItsCompletionResetsTheGate) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = Ready(stage, 0, 1.f);
    // Well past the 1.5 s of kind 0, so the very next step opens the gate.
    e.currentTime = 2.f;
    stage.Step();
    ASSERT_EQ(EnemyFixture::Animation(e), "attack1");
    EXPECT_TRUE(e.isAttacking);
    stage.StepSeconds(0.3f);
    // A restart on every step would keep the track time near zero; 0.3 s of unbroken play brings
    // it past 0.25.
    const float played = e.skeletonAnimationHead->state.GetCurrent(0)->trackTime();
    EXPECT_GT(played, 0.25f) << "the gate, still open, did not restart it";
    stage.StepSeconds(0.6f);
    // The clock would stand near 2.9 by now without a reset, so a value below 0.5 means that the
    // end of the attack set it back.
    EXPECT_LT(e.currentTime, 0.5f) << "the completion closed the gate";
    EXPECT_FALSE(e.isAttacking);
    EXPECT_EQ(EnemyFixture::Animation(e), "idle");
}

TEST(EnemyAi, IdleAndRunCompletionsChangeNothing) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = Ready(stage, 0, 8.f);
    ASSERT_EQ(EnemyFixture::Animation(e), "run");
    stage.StepSeconds(1.3f); // two loops of the run
    // About 0.4 s from Ready and 1.3 s here make 1.7 s. A reset at the end of either loop would
    // leave the clock well below 1.5.
    EXPECT_GT(e.currentTime, 1.5f) << "the walk never reset the gate";
}

TEST(EnemyAi, TheHeroIsFoundWithinFortyUnitsAndChasedFacingIt) {
    struct Case {
        float hero, enemy;
        bool found;
    };
    // The distances are 10, 23, 39.9 and 40.1, so the last two close in on the limit of 40 from
    // both sides.
    for (const Case c :
         {Case{0.f, 10.f, true}, Case{12.f, -11.f, true}, Case{-25.f, 14.9f, true}, Case{-25.f, 15.1f, false}}) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " enemy " << c.enemy);
        EnemyFixture stage;
        stage.Hero(c.hero);
        EnemyController& e = Ready(stage, 0, c.enemy);
        EXPECT_EQ(static_cast<bool>(e._target), c.found);
        if (c.found) {
            const bool right = c.hero > c.enemy;
            // The sign follows the side the hero is on, and flipX must agree with it: unflipped
            // when running right, flipped when running left.
            EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), right ? e.speed : -e.speed);
            EXPECT_EQ(EnemyFixture::FlipX(e), !right) << "kind 0's art faces +x";
            EXPECT_EQ(EnemyFixture::Animation(e), "run");
        } else {
            EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), 0.f);
            EXPECT_NEAR(EnemyFixture::X(e), c.enemy, 1e-3f) << "it stays put";
        }
    }
}

TEST(EnemyAi, AnEnemyWithNoHeroStandsStillAndSaysSoOnce) {
    EnemyFixture stage;
    // Capture starts before the enemy exists, because the message may already come during the
    // steps inside Ready.
    engine::Log::StartCapture();
    EnemyController& e = Ready(stage, 0, 3.f);
    stage.Step(30);
    engine::Log::StopCapture();
    int said = 0;
    for (const auto& line : engine::Log::Captured())
        said += line.text.find("no hero") != std::string::npos;
    // The AI ran for some fifty frames without a hero, so a message on each decision would show up
    // here as dozens.
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(e._target);
    EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), 0.f);
    EXPECT_NEAR(EnemyFixture::X(e), 3.f, 1e-3f);
}

TEST(EnemyAi, EveryEnemyIsDrawnInFrontOfThoseToItsLeft) {
    EnemyFixture stage;
    stage.Hero(-20.f);
    EnemyController& e = Ready(stage, 0, 7.f);
    // Depth is -x / 100: at x = 7 it is -0.07, and a larger x gives a smaller z, which is drawn in
    // front.
    EXPECT_NEAR(e.transform()->position().z, EnemyFixture::X(e) / -100.f, 1e-6f);
}

TEST(EnemyAi, InDefenseTheNearerOfHeroAndCastleIsTheTargetAndATieGoesToTheCastle) {
    struct Case {
        const char* name;
        bool hero, castle;
        float heroX, castleX;
        const char* target;
    };
    // Seen from the enemy at 5, the hero and the castle are 3 and 13 away, then 10 and 3, then 4
    // and 4. With only the castle there it is taken at 13, and with neither there is no target.
    for (const Case c :
         {Case{"hero nearer", true, true, 2.f, -8.f, "Hero"}, Case{"castle nearer", true, true, 15.f, 2.f, "Castle"},
          Case{"tie", true, true, 9.f, 1.f, "Castle"}, Case{"castle only", false, true, 0.f, -8.f, "Castle"},
          Case{"neither", false, false, 0.f, 0.f, ""}}) {
        SCOPED_TRACE(c.name);
        EnemyFixture stage;
        // Set before the enemy starts, so that its first search already weighs the castle.
        G::isDefense = true;
        if (c.hero) stage.Hero(c.heroX);
        if (c.castle) stage.Castle(c.castleX);
        EnemyController& e = stage.Started(0, 5.f);
        stage.Decide();
        EXPECT_EQ(e._target ? e._target->name() : std::string(), c.target);
    }
}

TEST(EnemyAi, AShooterBacksOffInsideThreeAndAHalfAndTurnsAtTheEdgesOfTheField) {
    struct Case {
        float enemy, hero;
        // typeMove is the direction of the retreat: 1 runs towards +x and 0 towards -x. expectMove
        // is its value after one decision.
        int typeMove, expectMove;
    };
    // Beyond x = 18 it always runs towards -x, below x = -11 towards +x; in between it keeps its direction, unless
    // that runs it into the hero it touches: it would push the hero to an end of the field and pin it there.
    for (const Case c : {Case{18.5f, 16.f, 1, 0}, Case{18.5f, 20.f, 1, 0}, Case{-11.5f, -9.f, 0, 1},
                         Case{-11.5f, -13.f, 0, 1}, Case{4.f, 2.f, 1, 1}, Case{4.f, 2.f, 0, 0}, Case{4.f, 4.6f, 1, 0},
                         Case{4.f, 3.4f, 0, 1}, Case{4.f, 4.6f, 0, 0}, Case{17.6f, 18.f, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "enemy " << c.enemy << " hero " << c.hero << " typeMove " << c.typeMove);
        EnemyFixture stage;
        stage.Hero(c.hero);
        EnemyController& e = stage.Started(2, c.enemy);
        e.typeMove = c.typeMove;
        stage.Decide();
        EXPECT_TRUE(e.isRun);
        EXPECT_EQ(e.typeMove, c.expectMove);
        // The retreat uses speedA, not the speed of the chase.
        EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), c.expectMove == 1 ? e.speedA : -e.speedA);
        EXPECT_EQ(EnemyFixture::FlipX(e), c.expectMove == 0);
        EXPECT_EQ(EnemyFixture::Animation(e), "run");
    }
}

// Nothing pulls a floating enemy down: pushed off its height it goes back to it, never up and away.
TEST(EnemyAi, AFloatingEnemyPushedUpComesBackToItsHeight) {
    EnemyFixture stage;
    stage.Hero(10.f);
    EnemyController& e = stage.Started(13, 0.f, -1.6f);
    stage.StepSeconds(0.4f);
    // Without a pull back, 3 units a second would carry it 9 units up in the 3 s that follow.
    e.rigi->SetVelocity({0.f, 3.f});
    stage.StepSeconds(3.f);
    EXPECT_NEAR(e.transform()->position().y, -1.6f, 0.05f);
}

TEST(EnemyAi, AShooterRetreatsUntilPastThreeAndAHalfThenShootsFromThere) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(2, 2.f);
    e.typeMove = 1;
    stage.Step();
    ASSERT_TRUE(e.isRun);
    // It starts 2 units away and runs right; isRun drops once the gap has passed 3.5, for which 4
    // s are allowed.
    EXPECT_TRUE(stage.world.StepUntil([&] { return !e.isRun; }, 240)) << "running away";
    EXPECT_GT(EnemyFixture::X(e), 3.5f);
    // The clock is set past the pause by hand, so the shot depends only on the distance it has
    // reached.
    e.currentTime = 2.f;
    EXPECT_TRUE(stage.world.StepUntil([&] { return EnemyFixture::Animation(e) == "attack1"; }, 60));
    EXPECT_TRUE(EnemyFixture::FlipX(e)) << "it turned back to face the hero on its left";
    EXPECT_FALSE(e.isRight);
}

TEST(EnemyAi, AJumperLeapsFromTwoToThreeUnitsAndStrikesInsideOnePointThree) {
    struct Case {
        float distance, time;
        const char* anim;
        bool leaping, stance;
    };
    // At 2 and 2.9 with the clock past 1.5 it leaps, and at 2.5 with the clock at 1 it runs on in
    // its stance. At 1.2 the pause is only 1 s, so 1.1 strikes and 0.9 waits. At 1.6 and 3.1 it is
    // outside both bands and just runs, however long it has waited.
    for (const Case c : {Case{2.f, 2.f, "attack2", true, true}, Case{2.9f, 2.f, "attack2", true, true},
                         Case{2.5f, 1.f, "run", false, true}, Case{1.2f, 1.1f, "attack1", false, true},
                         Case{1.2f, 0.9f, "idle", false, true}, Case{1.6f, 2.f, "run", false, false},
                         Case{3.1f, 2.f, "run", false, false}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " time " << c.time);
        EnemyFixture stage;
        stage.Hero(0.f);
        EnemyController& e = stage.Started(1, c.distance);
        e.currentTime = c.time;
        stage.Decide();
        EXPECT_EQ(EnemyFixture::Animation(e), c.anim);
        EXPECT_EQ(e.isJump, c.leaping);
        EXPECT_EQ(e.isattack, c.stance);
    }
}

TEST(EnemyAi, AJumperLetsGoOfItsLeapBeyondThreePointTwo) {
    EnemyFixture stage;
    engine::GameObject& hero = stage.Hero(0.f);
    EnemyController& e = stage.Started(1, 2.5f);
    // The leap is set by hand with the enemy still in its band at 2.5; only the hero's move to 3.5
    // away can end it.
    e.isattack = e.isJump = true;
    hero.transform().SetPosition({-1.f, -2.15f, 0.f}); // 3.5 away
    stage.Decide();
    EXPECT_FALSE(e.isJump);
    EXPECT_FALSE(e.isattack);
}

TEST(EnemyAi, TheWitchHuntsThenHealsTheFirstLivingHurtEnemyForFifteenSeconds) {
    EnemyFixture stage;
    engine::GameObject& hero = stage.Hero(0.f);
    // The dead enemy is made first and the hurt one second, so a search in order of arrival meets
    // the dead one first.
    EnemyController& dead = Ready(stage, 0, 8.f);
    EnemyController& hurt = Ready(stage, 0, 9.f);
    EnemyController& witch = Ready(stage, 18, 4.f);
    // Its health is far below full, so only isdeath keeps the witch from choosing it.
    dead.HealthMaxEnemy = 1.f;
    dead.isdeath = true;
    hurt.HealthMaxEnemy = hurt.currentHealthMax / 2.f;
    witch.currentTime = 1.f;
    EXPECT_EQ(stage.Watch(witch, 30, "attack1").back(), "attack1") << "it pins the hero";
    EXPECT_EQ(stage.Watch(witch, 120, "idle").back(), "idle");
    // isSkill tells the phases of the witch apart: true while she hunts, false while she heals.
    ASSERT_FALSE(witch.isSkill) << "healing now";
    stage.Step();
    EXPECT_EQ(witch.target.get(), hurt.gameObject()) << "the dead one is passed over";

    // At full health the ally no longer needs her, and with nobody else hurt she has no next
    // target.
    hurt.HealthMaxEnemy = hurt.currentHealthMax;
    // The witch lets go of a healed ally while the hero is close.
    hero.transform().SetPosition({EnemyFixture::X(witch) - 1.f, -2.15f, 0.f});
    stage.world.StepUntil([&] { return !witch.target; }, 600);
    stage.Step();
    EXPECT_EQ(EnemyFixture::Animation(witch), "idle");
    EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(witch), 0.f) << "nobody to heal: it waits";
    stage.StepSeconds(15.f);
    EXPECT_TRUE(witch.isSkill) << "hunting again";
}

TEST(EnemyAi, AWitchHealingAtExactlyItsPauseHealsAndItCanHealItself) {
    EnemyFixture stage;
    stage.Hero(-30.f);
    EnemyController& witch = Ready(stage, 18, 4.f);
    // The healing phase is set directly, without a hunt before it; the hero, 34 units away, stays
    // out of the way.
    witch.isSkill = false;
    // One missing point is enough to count as hurt, and she is the only enemy there, so she picks
    // herself.
    witch.HealthMaxEnemy = witch.currentHealthMax - 1.f;
    stage.Decide();
    ASSERT_EQ(witch.target.get(), witch.gameObject());
    // Healing opens at exactly 0.5, unlike her hunting attack, which at 0.5 still changes nothing.
    witch.currentTime = 0.5f;
    stage.Decide();
    EXPECT_EQ(EnemyFixture::Animation(witch), "attack2");
}

TEST(EnemyAi, AHaltedRunIdlesEveryEnemyAndStopsItsClock) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = Ready(stage, 0, 6.f);
    // Halted only after Ready, so that there is a running enemy to bring to "idle".
    G::isStop = true;
    const float clock = e.currentTime;
    stage.StepSeconds(1.f);
    EXPECT_EQ(EnemyFixture::Animation(e), "idle");
    // The clock must stand still: if it ran on, an enemy could strike the moment the run resumes.
    EXPECT_FLOAT_EQ(e.currentTime, clock);
}

TEST(EnemyAi, AFallenEnemyGetsUpOnceAfterLanding) {
    EnemyFixture stage;
    stage.Hero(-30.f);
    // Started at y = 0, above the ground, so that it really falls and countFall rises by a
    // landing.
    EnemyController& e = stage.Started(0, 3.f, 0.f);
    e.isFall = true;
    EXPECT_TRUE(stage.world.StepUntil([&] { return e.countFall == 1; }, 120)) << "it lands";
    // 0.55 s is just short of the earliest moment to get up, 0.6 s, so it must still be down.
    stage.StepSeconds(0.55f);
    EXPECT_TRUE(e.isFall);
    EXPECT_EQ(stage.Watch(e, 90, "up").back(), "up") << "it gets up 0.6 to 1.1 s after landing";
    // This gives "up" time to play out; isFall is cleared only after it.
    stage.StepSeconds(0.55f);
    EXPECT_FALSE(e.isFall);
    // The landing routine has run; a second landing only ends the flight.
    e.isFall = e.isFly = true;
    e.transform()->SetPosition({3.f, 0.f, 0.f});
    stage.StepSeconds(1.f);
    EXPECT_FALSE(e.isFly);
    stage.StepSeconds(1.5f);
    // 2.5 s have passed, more than the first fall needed from landing to standing, and isFall is
    // still set: with countFall already at 1 the routine did not start again.
    EXPECT_TRUE(e.isFall);
}

} // namespace
