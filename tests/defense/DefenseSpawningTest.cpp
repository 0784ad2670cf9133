// Single-player defense spawning on the real "GameDefense" scene: the start of each stage, the intro panel, the
// waves the right spawner opens, the breaks before every tenth wave, and the enemies the two spawners send.
#include "support/DefenseFixture.h"

#include "defense/NewWave.h"
#include "enemies/EnemyKind.h"
#include "platform/core/Time.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using defense_testing::DefenseFixture;
using defense_testing::Living;
using G = GameManager;

// The scene is read before the panel is tapped, so countWave stands two below the number the
// player will see. Stage 1 starts at 9, the tap raises it to 10, and index 10 is shown as "Wave
// 11".
TEST(DefenseSpawning, EachStageStartsAtItsFirstWaveWithItsDiamonds) {
    struct Row {
        int stage;
        int firstWaveShown;
        int diamonds;
    };
    const Row rows[] = {{0, 1, 0},       {1, 11, 35},     {2, 51, 150},    {3, 201, 500},    {4, 501, 1100},
                        {5, 1001, 2200}, {6, 3001, 5500}, {7, 5001, 9000}, {8, 10001, 16000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        // Each row builds its own scene. The stage is set in the loadout because the starting wave
        // and diamonds are checked without any further step.
        DefenseFixture stage([&] { G::stageDefense = r.stage; });
        UIGamePlayController& d = stage.driver();
        // The counter holds 10 until a wave opens and then starts over: the next test finds it at
        // 2 right after the tap.
        EXPECT_EQ(d.countEnemyofTurn, 10);
        EXPECT_EQ(d.countWave + 2, r.firstWaveShown);
        EXPECT_EQ(G::totalDiamond, r.diamonds);
        EXPECT_FALSE(d.systemJoytick->activeSelf());
        EXPECT_TRUE(G::AllEnemy.empty());
    }
}

TEST(DefenseSpawning, ThePanelTakesTapsAfterOneSecondAndStartsTheWaves) {
    DefenseFixture stage;
    UIGamePlayController& d = stage.driver();
    // The panel stays visible while its hit box is off, so the box and the panel's active state
    // are checked separately.
    auto* box = d.tut->GetComponent<engine::UiHitBox>();
    stage.Tap(engine::KeyCode::Return);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(d.tut->activeSelf()) << "a tap before the panel takes taps does nothing";
    EXPECT_TRUE(G::AllEnemy.empty());

    // Begin lets the waiting time pass before it taps, so the same key that was ignored above now
    // closes the panel.
    stage.Begin();
    EXPECT_FALSE(d.tut->activeSelf());
    EXPECT_EQ(d.textMeshStage->text(), "Tower Defense");
    EXPECT_EQ(d.textMeshWave->text(), "Wave 1");
    EXPECT_EQ(d.textMeshMaxWave->text(), "");
    EXPECT_TRUE(d.systemJoytick->activeSelf());
    EXPECT_EQ(d.countWave, 0);
    // The size of wave index 0, the value MaxWaveOf(0) gives in the table further down.
    EXPECT_EQ(d.maxWave, 12);
    // Right, then left.
    ASSERT_EQ(G::AllEnemy.size(), 2u);
    // AllEnemy keeps the order of arrival, so index 0 is the right spawner's enemy. A change in
    // which side goes first would swap these two lines.
    EXPECT_FLOAT_EQ(G::AllEnemy[0]->transform().position().x, UIGamePlayController::kDefenseRightX);
    EXPECT_FLOAT_EQ(G::AllEnemy[1]->transform().position().x, UIGamePlayController::kDefenseLeftX);
    EXPECT_EQ(d.countEnemyofTurn, 2);
    // The banner of wave 1 under the middle anchor.
    auto* banner = engine::FindObjectOfType<NewWave>();
    ASSERT_NE(banner, nullptr);
    // The banner and cWave count waves from 1, while countWave counts from 0.
    EXPECT_EQ(banner->numberWave, 1);
    EXPECT_EQ(banner->transform()->parent(), &d.pointMid->transform());
}

TEST(DefenseSpawning, AWaveSendsItsEnemiesFromBothEdgesEveryHalfToOneAndAHalfSeconds) {
    DefenseFixture stage;
    UIGamePlayController& d = stage.driver();
    stage.Begin();
    // Nobody dies: the first wave's twelve come out and no more.
    std::vector<float> rightAt, leftAt;
    // Enemies are told apart by address. That works here because nobody is killed, so no address
    // is freed and given to a later enemy.
    std::set<const engine::GameObject*> seen;
    // Fifteen seconds at 60 frames a second. The ten enemies still to come need at most about 7.5
    // s, five from each edge at 1.5 s apiece, so the rest of the time shows that no thirteenth
    // follows.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        stage.Step();
        for (const auto& entry : G::AllEnemy) {
            // Empty entries are skipped, and insert reports false for an enemy already met, so
            // each one is timed and measured only in the first frame it is seen.
            if (!entry || !seen.insert(entry.get()).second) continue;
            const engine::Vector3 p = entry->transform().position();
            (p.x > 0.f ? rightAt : leftAt).push_back(engine::Time::time);
            auto* e = entry->GetComponent<EnemyController>();
            EXPECT_LT(e->typeOfEnemy, 5) << "wave index 0 draws kinds 0 to 4";
            // Seen a frame after it came: it may have settled a little.
            EXPECT_NEAR(p.y, UIGamePlayController::kSpawnY, 0.1f);
            EXPECT_EQ(e->cWave, 1);
        }
    }
    EXPECT_EQ(seen.size(), 12u) << "the two at the tap and ten more";
    EXPECT_EQ(d.countEnemyofTurn, 12);
    EXPECT_EQ(d.countWave, 0);
    // The gaps are taken for each edge on its own, since the two spawners run on separate timers.
    // The 0.02 s of slack covers times that are read only once a frame, about 0.017 s at 60 frames
    // a second.
    for (const auto* times : {&rightAt, &leftAt})
        for (std::size_t i = 1; i < times->size(); ++i) {
            EXPECT_GE((*times)[i] - (*times)[i - 1], 0.5f - 0.02f);
            EXPECT_LE((*times)[i] - (*times)[i - 1], 1.5f + 0.02f);
        }
}

TEST(DefenseSpawning, TheNextWaveOpensOnceTheFieldIsEmptyAndEveryTenthWaitsTenSeconds) {
    DefenseFixture stage([] { G::stageDefense = 1; });
    UIGamePlayController& d = stage.driver();
    stage.Begin();
    // Stage 1 opens wave index 10 at once, behind a break.
    EXPECT_EQ(d.countWave, 10);
    // During a break checkWave is true and EndCheckWave is pending. The spawners stay idle until
    // that call clears the flag.
    EXPECT_TRUE(d.checkWave);
    EXPECT_TRUE(d.IsInvoking("EndCheckWave"));
    EXPECT_EQ(d.textMeshWave->text(), "Wave 11");
    // Index 10 gives 12 + 10 / 2 = 17 enemies.
    EXPECT_EQ(d.maxWave, 17);
    // The two steps straddle the end of the ten seconds: 9.8 s is still inside the break, 10.1 s
    // is past it and both edges have sent one enemy.
    stage.StepSeconds(9.8f);
    EXPECT_TRUE(G::AllEnemy.empty()) << "nothing comes during the break";
    EXPECT_FALSE(d.IsInvoking("InstanceEnemyDefenseRight"));
    stage.StepSeconds(0.3f);
    EXPECT_FALSE(d.checkWave);
    EXPECT_EQ(G::AllEnemy.size(), 2u);

    // A wave whose enemies are all gone gives way to the next, however few of it came.
    int sent = 0;
    // The condition also does the work: every frame it notes how many were sent, kills whoever is
    // alive and then looks at the wave. The count is taken first because it starts over when the
    // next wave opens.
    ASSERT_TRUE(stage.world.StepUntil(
        [&] {
            sent = std::max(sent, d.countEnemyofTurn);
            for (EnemyController* e : Living())
                e->Die();
            return d.countWave == 11;
        },
        60 * 60));
    EXPECT_LE(sent, 17);
    // Index 11 follows without a break, unlike index 10. Its size is 17 again, because 11 / 2
    // rounds down to 5.
    EXPECT_FALSE(d.checkWave);
    EXPECT_EQ(d.maxWave, 17);
    EXPECT_EQ(d.textMeshWave->text(), "Wave 12");
}

TEST(DefenseSpawning, TheTierReachedRisesAndNeverFalls) {
    {
        // Two saves, one below and one above the stage's tier: opening stage 2 lifts a stored 1 to
        // 2 and leaves a stored 5 alone.
        DefenseFixture stage([] {
            G::stageDefense = 2;
            G::key_waveDefense = 1;
        });
        stage.Begin();
        EXPECT_EQ(G::key_waveDefense, 2);
    }
    {
        DefenseFixture stage([] {
            G::stageDefense = 2;
            G::key_waveDefense = 5;
        });
        stage.Begin();
        EXPECT_EQ(G::key_waveDefense, 5);
    }
}

TEST(DefenseSpawning, WaveSizesKindsAndTiersFollowTheWaveIndex) {
    struct Row {
        int wave;
        int enemies;
        int kinds;
        int tier;
    };
    // Rows sit on both sides of the steps, such as 9 and 10, 49 and 50, 99 and 100. The sizes fit
    // 12 + wave / 2 in whole numbers with a ceiling of 300: 575 gives 12 + 287 = 299, and 576 is
    // the first to reach 300.
    const Row rows[] = {{0, 12, 5, 0},      {9, 16, 5, 0},      {10, 17, 10, 1},    {49, 36, 10, 1},
                        {50, 37, 15, 2},    {99, 61, 15, 2},    {100, 62, 21, 2},   {200, 112, 21, 3},
                        {575, 299, 21, 4},  {576, 300, 21, 4},  {1000, 300, 21, 5}, {3000, 300, 21, 6},
                        {5000, 300, 21, 7}, {9999, 300, 21, 7}, {10000, 300, 21, 8}};
    DefenseFixture stage;
    const UIGamePlayController& d = stage.driver();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wave);
        EXPECT_EQ(UIGamePlayController::MaxWaveOf(r.wave), r.enemies);
        EXPECT_EQ(UIGamePlayController::KindCapOf(r.wave), r.kinds);
        EXPECT_EQ(d.WaveTier(r.wave), r.tier);
    }
}

TEST(DefenseSpawning, FromWaveOneHundredTheReflectorComesInTheHalfsPlace) {
    DefenseFixture stage;
    UIGamePlayController& d = stage.driver();
    // The index is set by hand and the spawn method called directly, so neither the panel nor the
    // timers take part. Argument 1 sends from the right edge, 0 from the left.
    d.countWave = 150;
    std::set<int> kinds;
    for (int i = 0; i < 120; ++i) {
        d.InstanceWaveDefense(i % 2);
        const auto* e = d.enemy->GetComponent<EnemyController>();
        kinds.insert(e->typeOfEnemy);
        const engine::Vector3 at = d.enemy->transform().position();
        EXPECT_FLOAT_EQ(at.x, i % 2 == 1 ? UIGamePlayController::kDefenseRightX : UIGamePlayController::kDefenseLeftX);
        EXPECT_FLOAT_EQ(at.y, e->typeOfEnemy == EnemyKind::kHoverShooter ? UIGamePlayController::kSpawnY13
                                                                         : UIGamePlayController::kSpawnY);
        // Health and damage grow with the wave number counted from 1: index 150 is wave 151, which
        // gives 181.2 and 90.6.
        EXPECT_FLOAT_EQ(e->crrhpB, 151.f * 1.2f);
        EXPECT_FLOAT_EQ(e->crrdmgB, 151.f * 0.6f);
        EXPECT_EQ(e->cWave, 151);
        // Each enemy is removed before the next draw, so the 120 draws do not pile up on the
        // field.
        engine::Destroy(d.enemy.get());
        stage.Step();
    }
    EXPECT_FALSE(kinds.contains(EnemyKind::kHalf));
    EXPECT_TRUE(kinds.contains(EnemyKind::kReflector));
    EXPECT_FALSE(kinds.contains(EnemyKind::kOtherHalf)) << "kinds 0 to 20 are drawn";
    EXPECT_TRUE(kinds.contains(EnemyKind::kSplitter));
    EXPECT_TRUE(kinds.contains(EnemyKind::kHoverShooter));
    // The set is sorted, so its last element is the highest kind that came.
    EXPECT_LE(*kinds.rbegin(), EnemyKind::kReflector);
}

} // namespace
