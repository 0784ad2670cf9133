// The twin bosses on the real boss-solo stage 174: the second twin comes with the first, a fallen twin sinks into
// its heal and stands up 20 s after it at half health, both down at once die and win the run, and only the first
// twin's falls reach the driver. Then the second twin's distance keeping and fleeing beside a stand-in hero, and its
// fire bombs and burning ground against the real hero.
#include "support/BossFixture.h"
#include "support/EnemyAttackFixture.h"
#include "support/PlayDriverFixture.h"

#include "enemies/Boss45.h"
#include "enemies/Boss452.h"
#include "enemies/EnemyKind.h"
#include "enemies/FireBurnBoss452.h"
#include "hero/HeroHitScans.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

constexpr int kTwinStage = 174;

std::string Anim(const EnemyController& e) { return e.skeletonAnimationHead->AnimationName(); }

// Health is cut to 1 so that this one hit is enough, and the fall still goes through Hit_Player.
// Setting isdeath by hand would skip the heal, the pending revival and the check for the other
// twin that the tests look at.
void Fell(EnemyController& e) {
    e.HealthMaxEnemy = 1.f;
    e.Hit_Player(1000, 0, false, false);
}

struct Twins {
    Boss45* first = nullptr;
    Boss452* second = nullptr;
};

// The stage once the driver has sent its boss, both twins out of their spawn shield and kept from fighting.
Twins Sent(PlayDriverFixture& stage) {
    Twins t;
    // Waits up to 3 s for two listed enemies, because the one boss the driver sends brings its
    // twin into the list as well.
    EXPECT_TRUE(stage.world.StepUntil([] { return G::AllEnemy.size() == 2; }, 60 * 3));
    for (const auto& entry : G::AllEnemy) {
        // The twins are told apart by component. Their typeOfEnemy is the same, kBoss45, so the
        // kind cannot do it. A twin that is not found leaves its pointer null.
        if (auto* a = entry->GetComponent<Boss45>()) t.first = a;
        if (auto* b = entry->GetComponent<Boss452>()) t.second = b;
    }
    EXPECT_TRUE(t.first && t.second);
    stage.StepSeconds(0.4f);
    // The tests wait more than 20 s for a revival; with this much health the hero cannot fall
    // meanwhile and end the run first.
    stage.hero().GetComponent<PlayerController>()->HealthMaxPlayer = 1e9f;
    return t;
}

TEST(BossTwins, TheSecondTwinComesWithTheFirstStartedAndListed) {
    PlayDriverFixture stage([] { G::stage = kTwinStage; });
    const Twins t = Sent(stage);
    ASSERT_TRUE(t.first && t.second);
    EXPECT_EQ(t.second->typeOfEnemy, EnemyKind::kBoss45);
    // The pair is linked both ways, and each link must name the other twin's own object: the tests
    // reach the second twin through the first.
    EXPECT_EQ(t.second->Boss45.get(), t.first->gameObject());
    EXPECT_EQ(t.first->boss452.get(), t.second->gameObject());
    // Full health is the base value of the kind times the factor of the stage, so the second twin
    // is as strong as any kBoss45 on this stage.
    EXPECT_FLOAT_EQ(t.second->currentHealthMax,
                    EnemyController::healthAllEnemy[EnemyKind::kBoss45] * EnemyController::hesoH[kTwinStage]);
    EXPECT_NE(t.second->bullet, nullptr);
    EXPECT_NE(t.second->bullet2, nullptr);
}

TEST(BossTwins, AFallenTwinStandsUpTwentySecondsAfterItsHealAtHalfHealth) {
    PlayDriverFixture stage([] { G::stage = kTwinStage; });
    UIGamePlayController& d = stage.driver();
    const Twins t = Sent(stage);
    // Kept to show at the end that the revival of one twin leaves the health of the other alone.
    const float otherHealth = t.second->HealthMaxEnemy;
    Fell(*t.first);
    EXPECT_TRUE(t.first->isdeath);
    EXPECT_EQ(Anim(*t.first), "heal");
    EXPECT_FALSE(t.first->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(t.first->rigi->isKinematic());
    EXPECT_FLOAT_EQ(t.first->rigi->velocity().x, 0.f);
    // The fall raises the kill count at once, yet checkWin stays false while the other twin is up.
    EXPECT_EQ(d.countKill, 1) << "the first twin's fall is heard";
    EXPECT_FALSE(d.checkWin);
    ASSERT_TRUE(stage.world.StepUntil([&] { return Anim(*t.first) == "heal2"; }, 120));
    // The 20 s run from here, where "heal" gives way to "heal2", and not from the hit. Measured
    // from the fall, the time would be too long by the length of "heal".
    const float healEnded = engine::Time::time;
    ASSERT_TRUE(stage.world.StepUntil([&] { return Anim(*t.first) == "repawn"; }, 60 * 21));
    EXPECT_NEAR(engine::Time::time - healEnded, TwinBoss::kRevivalAfter, 0.05f);
    // isdeath holds through the whole of "repawn", so a twin that is getting up still counts as
    // down if the other one falls then.
    EXPECT_TRUE(t.first->isdeath) << "down until it has stood up";
    ASSERT_TRUE(stage.world.StepUntil([&] { return !t.first->isdeath; }, 120));
    EXPECT_FLOAT_EQ(t.first->HealthMaxEnemy, t.first->currentHealthMax / 2.f);
    EXPECT_FLOAT_EQ(t.first->ClipHealthEnemy->clipRect().x, 0.5f) << "the bar shows half";
    EXPECT_TRUE(t.first->barHP->activeSelf());
    EXPECT_FALSE(t.first->GetComponent<engine::Collider2D>()->enabled()) << "it fights on as it stood up";
    EXPECT_FLOAT_EQ(t.second->HealthMaxEnemy, otherHealth);
    // The hero's melee scan still reaches it.
    auto* hero = stage.hero().GetComponent<PlayerController>();
    // The hero stands one unit to the left and faces right, so the twin is in front of it. The
    // collider is still off here, so the scan has to find the twin without it.
    hero->transform()->SetPosition({t.first->transform()->position().x - 1.f, -2.15f, 0.f});
    hero->isright = true;
    const float before = t.first->HealthMaxEnemy;
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 1000, false);
    EXPECT_LT(t.first->HealthMaxEnemy, before);
}

TEST(BossTwins, BothDownAtOnceDieAndWinTheRunOnce) {
    // Both moments lie inside the first twin's down time: 19 s after the fall its revival is still
    // pending, and at "repawn" the revival has begun but isdeath is not yet cleared.
    for (const char* when : {"the other lies down", "the other stands up"}) {
        SCOPED_TRACE(when);
        PlayDriverFixture stage([] { G::stage = kTwinStage; });
        UIGamePlayController& d = stage.driver();
        const Twins t = Sent(stage);
        Fell(*t.first);
        if (std::string(when) == "the other lies down")
            stage.StepSeconds(19.f);
        else
            ASSERT_TRUE(stage.world.StepUntil([&] { return Anim(*t.first) == "repawn"; }, 60 * 22));
        EXPECT_FALSE(d.checkWin);
        Fell(*t.second);
        // No step is taken between the hit and this check: the win is settled inside the hit
        // itself.
        EXPECT_TRUE(d.checkWin);
        EXPECT_EQ(Anim(*t.first), "die");
        EXPECT_EQ(Anim(*t.second), "die");
        // Were the call still pending, a twin that has died for good would be stood up again.
        EXPECT_FALSE(t.first->IsInvoking("RevivalA")) << "its revival is off";
        EXPECT_EQ(d.countKill, 1) << "the second twin's falls reach nobody";
        const float diedAt = engine::Time::time;
        ASSERT_TRUE(stage.world.StepUntil([] { return G::AllEnemy.empty(); }, 60 * 5)) << "both fade and go";
        // Both are gone 0.8 + 0.95 = 1.75 s after the second fall, within three frames at 60 a
        // second.
        EXPECT_NEAR(engine::Time::time - diedAt, 0.8f + 0.95f, 0.05f);
    }
}

TEST(BossTwins, TheSecondTwinKeepsItsDistanceAndFleesTurningOnlyAtTheEnds) {
    using boss_testing::EnemyFixture;
    EnemyFixture stage;
    // The second twin is not placed by itself: the first one, 30 units off and held by isSkill,
    // brings it along.
    auto twin = [&]() -> Boss452& {
        auto& first = boss_testing::Poised<Boss45>(stage, EnemyKind::kBoss45, 30.f);
        first.isSkill = true;
        return *first.boss452->GetComponent<Boss452>();
    };
    Boss452& e = twin();
    e.StopCoroutine("afterInstance");
    e.currentTime = 2.f;
    e.transform()->SetPosition({2.5f, -2.05f, 0.f});
    e.SetAnim("idle", true);
    stage.Decide();
    EXPECT_FALSE(e.isAttacking) << "exactly 2.5 away: it neither strikes nor flees";
    EXPECT_FALSE(e.isRun);
    EXPECT_LT(e.rigi->velocity().x, 0.f) << "it closes in";
    // One unit from the hero at 16 is inside 2.5, so it flees. With typeMove 1 it runs towards +x,
    // which here is away from the hero.
    e.transform()->SetPosition({17.f, -2.05f, 0.f});
    stage.Hero(16.f);
    e.typeMove = 1;
    stage.Decide();
    EXPECT_TRUE(e.isRun);
    EXPECT_EQ(Anim(e), "run");
    float rightmost = 17.f;
    bool passed = false;
    for (int frame = 0; frame < 60 * 6 && !passed; ++frame) {
        stage.Step();
        rightmost = std::max(rightmost, e.transform()->position().x);
        // Below 14 it is two units past the hero at 16, so it has run through the hero without
        // turning there.
        passed = e.transform()->position().x < 14.f;
    }
    EXPECT_GT(rightmost, 18.f) << "it runs on to the end of the field";
    // The turn comes on the first decision beyond 18, so it may overshoot by a few frames of
    // running.
    EXPECT_LT(rightmost, 18.3f);
    EXPECT_TRUE(passed) << "then back left past the hero";
    EXPECT_EQ(e.typeMove, 0);
}

// The second twin beside the real hero, held out of its own AI; the first far away and idle.
Boss452& HeldTwin(attack_testing::EnemyAttackFixture& stage) {
    EnemyController& first = stage.Place(EnemyKind::kBoss45, 30.f, 0.f, true);
    first.isSkill = true;
    auto* e = first.GetComponent<Boss45>()->boss452->GetComponent<Boss452>();
    // This flag is what holds the twin out of its own AI; the bombs come only from the direct
    // ShowbulletBoss calls.
    e->ishurt = true;
    e->transform()->SetPosition({stage.heroAt.x + 5.f, -2.05f, 0.f});
    e->isRight = false;
    return *e;
}

// Looks through the whole world, since a bomb hands back no reference to the ground it leaves.
// Destroyed objects may still be listed, hence the alive check. The pointers last only until a
// ground goes, so the tests ask afresh after stepping.
std::vector<FireBurnBoss452*> Grounds() {
    std::vector<FireBurnBoss452*> out;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive())
            if (auto* g = go->GetComponent<FireBurnBoss452>()) out.push_back(g);
    return out;
}

TEST(BossTwins, EachFireBombLandsAsItselfWhereTheHeroStood) {
    attack_testing::EnemyAttackFixture stage;
    Boss452& e = HeldTwin(stage);
    e.ShowbulletBoss();
    // The next shot overwrites bl1, so the reference is copied. Being weak, it turns false once
    // the bomb is destroyed.
    const engine::WeakRef<engine::GameObject> firstBomb = e.bl1;
    stage.StepSeconds(0.2f);
    // The hero moves while the first bomb is in the air. That bomb must still land at the old x,
    // and only the second at the new one.
    stage.hero().transform()->SetPosition({stage.heroAt.x + 2.f, stage.heroAt.y, 0.f});
    e.ShowbulletBoss();
    const engine::WeakRef<engine::GameObject> secondBomb = e.bl1;
    ASSERT_NE(firstBomb.get(), secondBomb.get());
    // The first bomb has now flown 0.2 + 0.35 = 0.55 s and is down; the second has flown 0.35 s
    // and lands in the next 0.2 s.
    stage.StepSeconds(0.35f);
    EXPECT_FALSE(firstBomb) << "the first lands after its 0.5 s";
    EXPECT_TRUE(secondBomb);
    ASSERT_EQ(Grounds().size(), 1u);
    EXPECT_NEAR(Grounds()[0]->transform()->position().x, stage.heroAt.x, 1e-3f);
    EXPECT_NEAR(Grounds()[0]->transform()->position().y, -2.f, 1e-3f);
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(secondBomb) << "no bomb spins on";
    ASSERT_EQ(Grounds().size(), 2u);
    EXPECT_NEAR(Grounds()[1]->transform()->position().x, stage.heroAt.x + 2.f, 1e-3f);
}

TEST(BossTwins, BurningGroundSetsAHeroWithinOnePointOneOnFireAndGoesAfterEightSeconds) {
    // The two distances lie on either side of the reach, and 1.1 itself still burns.
    for (const float off : {1.1f, 1.2f}) {
        SCOPED_TRACE(off);
        attack_testing::EnemyAttackFixture stage;
        Boss452& e = HeldTwin(stage);
        e.ShowbulletBoss();
        stage.StepSeconds(0.5f);
        ASSERT_EQ(Grounds().size(), 1u);
        const float groundX = Grounds()[0]->transform()->position().x;
        stage.hero().transform()->SetPosition({groundX + off, stage.heroAt.y, 0.f});
        // Just over a second, so that exactly the first check falls inside it; the 7 s that follow
        // bring the total past 8 s.
        stage.StepSeconds(1.05f);
        EXPECT_EQ(stage.hero().countF > 0, off <= 1.1f) << "its first check, once a second";
        stage.StepSeconds(7.f);
        EXPECT_TRUE(Grounds().empty()) << "8 s of burning";
    }
}

TEST(BossTwins, BurningGroundBurnsForEightSeconds) {
    attack_testing::EnemyAttackFixture stage;
    Boss452& e = HeldTwin(stage);
    e.ShowbulletBoss();
    // Stepping until the ground appears starts the count within a frame of its birth, which the
    // bounds of 7.9 and 8.1 s need.
    ASSERT_TRUE(stage.world.StepUntil([] { return Grounds().size() == 1; }, 60));
    stage.StepSeconds(7.9f);
    EXPECT_EQ(Grounds().size(), 1u) << "still burning after 7.9 s";
    stage.StepSeconds(0.2f);
    EXPECT_TRUE(Grounds().empty()) << "gone by 8.1 s";
}

} // namespace
