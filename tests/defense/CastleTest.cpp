// The castle of the real "GameDefense" scene: its health and bar, its fall and the lose window it opens, its levels
// with their look and tower slots, bought through its panel's keys.
#include "support/DefenseFixture.h"

#include "defense/SystemLoseGameDefense.h"
#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

namespace {

using defense_testing::DefenseFixture;
using engine::KeyCode;
using G = GameManager;

std::string Text(const engine::WeakRef<engine::TextMesh>& t) { return t ? t->text() : "<none>"; }

TEST(Castle, ANewCastleHasLevelOneAndNoSlot) {
    DefenseFixture stage;
    MyTowerController& c = stage.castle();
    EXPECT_TRUE(c.gameObject()->CompareTag("MyTower"));
    EXPECT_FLOAT_EQ(c.HpMax, 150000.f);
    EXPECT_FLOAT_EQ(c.curHpMax, 150000.f);
    EXPECT_EQ(Text(c.textMeshLevelTowerBtn), "Lv 1");
    EXPECT_EQ(Text(c.textMeshLevelTower), "Tower level 1");
    EXPECT_EQ(Text(c.textMeshPrice), "1");
    EXPECT_EQ(c.skeletonTower->skeleton.skinName(), "lv1");
    for (int i = 0; i < MyTowerController::kSlots; ++i) {
        EXPECT_FALSE(c.systemGun[static_cast<std::size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(c.systemBtn[static_cast<std::size_t>(i)]->activeSelf()) << i;
    }
    // The castle stands mid-field.
    EXPECT_FLOAT_EQ(c.transform()->position().x, 3.f);
}

TEST(Castle, ALevelIsBoughtThroughThePanelForAsManyDiamondsAsTheLevel) {
    DefenseFixture stage;
    MyTowerController& c = stage.castle();
    // T opens the panel, Y buys a level and X closes it; the purchases below are made while it is
    // open.
    stage.Tap(KeyCode::T);
    ASSERT_TRUE(c.systemUpgrade->activeSelf());
    G::totalDiamond = 0;
    stage.Tap(KeyCode::Y);
    EXPECT_EQ(c.level, 1) << "too few diamonds: nothing";
    G::totalDiamond = 1;
    // The castle must be hurt before the purchase, or the full bar afterwards would prove nothing:
    // 149000 left becomes the new full 200000.
    c.GetHit(1000);
    stage.Tap(KeyCode::Y);
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(G::totalDiamond, 0);
    EXPECT_FLOAT_EQ(c.curHpMax, 200000.f);
    EXPECT_FLOAT_EQ(c.clipHP->clipRect().x, 0.f) << "an upgrade heals fully";
    EXPECT_EQ(Text(c.textMeshLevelTowerBtn), "Lv 2");
    EXPECT_EQ(Text(c.textMeshPrice), "2");
    stage.Step();
    EXPECT_EQ(Text(c.TextMeshDiamond), "0");
    stage.Tap(KeyCode::X);
    EXPECT_FALSE(c.systemUpgrade->activeSelf());
}

TEST(Castle, EveryFiveLevelsOpenASlotAndTheLookFollows) {
    struct Row {
        int level;
        int slots;
        const char* skin;
    };
    // The slot count is the level divided by 5, rounded down and capped at 6: level 9 gives 1,
    // level 35 gives 6 and not 7. The skin has its own steps, so level 5 opens a slot and still
    // looks like "lv1".
    const Row rows[] = {{4, 0, "lv1"},  {5, 1, "lv1"},  {9, 1, "lv1"},    {10, 2, "lv2"},
                        {15, 3, "lv2"}, {20, 4, "lv3"}, {25, 5, "lv3_2"}, {29, 5, "lv3_2"},
                        {30, 6, "lv4"}, {34, 6, "lv4"}, {35, 6, "lv4"},   {60, 6, "lv4"}};
    DefenseFixture stage;
    MyTowerController& c = stage.castle();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // One castle climbs through all the rows, which is why the table is in rising order.
        stage.CastleTo(r.level);
        EXPECT_EQ(MyTowerController::LookIndex(r.level), r.slots);
        EXPECT_EQ(c.skeletonTower->skeleton.skinName(), r.skin);
        for (int i = 0; i < MyTowerController::kSlots; ++i) {
            EXPECT_EQ(c.systemGun[static_cast<std::size_t>(i)]->activeSelf(), i < r.slots) << i;
            EXPECT_EQ(c.systemBtn[static_cast<std::size_t>(i)]->activeSelf(), i < r.slots) << i;
        }
    }
}

TEST(Castle, DamageEmptiesTheBarAndTheFallLosesTheRunOnce) {
    DefenseFixture stage;
    MyTowerController& c = stage.castle();
    UIGamePlayController& d = stage.driver();
    c.GetHit(75000);
    // The clip's x is the share of health lost, as a negative: 75000 of 150000 gives -0.5, and 0
    // is a full bar.
    EXPECT_FLOAT_EQ(c.clipHP->clipRect().x, -0.5f);
    EXPECT_FALSE(d.checkLose);
    // Together 155000 damage against 150000 health, so the castle falls with -5000 left.
    c.GetHit(80000);
    EXPECT_TRUE(c.isExplode);
    EXPECT_TRUE(d.checkLose);
    EXPECT_TRUE(G::isStop);
    // From -5000 to -15000. This hit must not start a second defeat, which the window count at the
    // end would show as 2.
    c.GetHit(10000);
    EXPECT_FLOAT_EQ(c.curHpMax, -15000.f) << "hits after the fall still count";
    // 2 s of game time at the end's half speed.
    stage.StepSeconds(4.2f);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<SystemLoseGameDefense>().size(), 1u);
}

TEST(Castle, TheLoseWindowShowsTheWaveAndMedalsAndTheTierIsSavedAtOnce) {
    DefenseFixture stage([] {
        G::stageDefense = 2;
        G::key_waveDefense = 0;
    });
    UIGamePlayController& d = stage.driver();
    stage.Begin();
    // The tier has already risen in memory when the run begins; the stored value is checked
    // further down, once the window is open.
    ASSERT_EQ(G::key_waveDefense, 2);
    G::medalDrop = 3;
    stage.castle().GetHit(1000000);
    // The lose window comes 2 s of game time later, at half speed.
    stage.StepSeconds(3.8f);
    // 3.8 s at half speed is 1.9 s of game time, just short of the 2 s delay; the next 0.4 s
    // brings it to 2.1 s.
    EXPECT_EQ(engine::FindObjectOfType<SystemLoseGameDefense>(), nullptr);
    stage.StepSeconds(0.4f);
    auto* lose = engine::FindObjectOfType<SystemLoseGameDefense>();
    ASSERT_NE(lose, nullptr);
    // The window gets one step to fill its labels before they are read.
    stage.Step();
    EXPECT_EQ(lose->Wave, d.countWave);
    EXPECT_EQ(Text(lose->textMeshWave), "50");
    EXPECT_EQ(Text(lose->textMeshmedal), "3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("key_waveDefense"), 2) << "saved when the window opens";

    stage.Tap(KeyCode::H);
    stage.Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingShop");
}

TEST(Castle, TheHerosDeathLosesTheRunToo) {
    DefenseFixture stage;
    stage.Begin();
    auto* hero = stage.hero().GetComponent<PlayerController>();
    ASSERT_NE(hero, nullptr);
    // Far more damage than the hero can take, with no attacker given; the castle is left unhurt,
    // so the defeat can come only from the hero.
    hero->getHit_Enemy(100000000, nullptr);
    stage.StepSeconds(4.5f);
    EXPECT_TRUE(stage.driver().checkLose);
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<SystemLoseGameDefense>().size(), 1u);
}

} // namespace
