// Wave pacing on the real "GamePlay" scene: when the campaign's waves, a boss stage's minions and the "Black Hole"
// batches come, what they bring, and when the stage is over. Kills are made through the enemies' death entry, so
// the pace can be scripted.
#include "support/PlayDriverFixture.h"

#include "enemies/EnemyController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using play_testing::Living;
using play_testing::PlayDriverFixture;
using G = GameManager;

// Takes the first living enemies in list order. A count above their number is harmless, so the
// tests pass 99 to mean all of them.
void Kill(int count) {
    for (EnemyController* e : Living())
        if (count-- > 0) e->Die();
}

// Every enemy that has been listed once.
struct Spawns {
    // The four lists run in parallel: index i describes the same enemy in each of them.
    std::vector<engine::WeakRef<engine::GameObject>> seen;
    std::vector<float> at;
    std::vector<int> kinds;
    std::vector<engine::Vector3> where;
    // Has to follow every step, because the time and position noted are those of the call and not
    // of the spawn itself. An enemy that comes and goes between two calls is missed.
    void Look() {
        for (const auto& entry : G::AllEnemy) {
            if (!entry) continue;
            bool known = false;
            for (const auto& s : seen)
                known = known || s.get() == entry.get();
            // Enemies are told apart by object, so one that stays listed over many frames is noted
            // once. Empty entries were skipped above, so an expired reference in the list can
            // match nothing.
            if (known) continue;
            seen.push_back(entry);
            at.push_back(engine::Time::time);
            kinds.push_back(entry->GetComponent<EnemyController>()->typeOfEnemy);
            where.push_back(entry->transform().position());
        }
    }
};

TEST(WavePacing, StageTwoFollowsItsTimeline) {
    // Stage index 1: waves of 6, 6, 6 and 7 enemies. Times are from the first spawn, 2 s after the start. A killed
    // enemy stays listed while it fades, 2.15 s, and holds the next wave back as long.
    PlayDriverFixture stage([] { G::stage = 1; });
    UIGamePlayController& d = stage.driver();
    struct Cut {
        float at;
        int count;
    };
    // All of wave 1 at 1 s (gone by 3.15 s: the 2.5 s tick finds six, the 5 s one none); three of wave 2 at 6 s
    // (three left once they have faded: the 10 s tick starts wave 3); all at 11 s and 16 s.
    const std::vector<Cut> kills{{1.f, 99}, {6.f, 3}, {11.f, 99}, {16.f, 99}};
    struct Event {
        float at;
        std::string what;
    };
    // Slots come 0.1 s apart, which puts slot 6 at 0.5 s and slot 7 at 0.6 s after the wave's
    // start. The last enemies die at 16 s and fade for 2.15 s, hence the win at 18.15 s.
    const std::vector<Event> expected{
        {0.f, "wave 1 slot 1"},  {0.5f, "wave 1 slot 6"},  {5.f, "wave 2 slot 1"},
        {5.5f, "wave 2 slot 6"}, {10.f, "wave 3 slot 1"},  {10.5f, "wave 3 slot 6"},
        {15.f, "wave 4 slot 1"}, {15.6f, "wave 4 slot 7"}, {18.15f, "win"},
    };
    Spawns spawns;
    std::vector<Event> seen;
    float first = -1.f;
    std::size_t nextKill = 0;
    int lastWaveSlots = 0, lastWave = 0;
    const std::vector<int> sizes{6, 6, 6, 7};
    // The win is due about 2 + 18.15 = 20.15 s after the start, so 21 s of frames leave some room
    // and still end a run that never wins.
    for (int frame = 0; frame < 60 * 21 && !d.checkWin; ++frame) {
        stage.Step();
        const std::size_t before = spawns.at.size();
        spawns.Look();
        if (first < 0.f && !spawns.at.empty()) first = spawns.at.front();
        for (std::size_t i = before; i < spawns.at.size(); ++i) {
            ++lastWaveSlots;
            // The wave is worked out from the running count of spawns: the seventh enemy exceeds
            // the six of wave 1 and so becomes slot 1 of wave 2. Just the first and last slots are
            // recorded, which is enough to fix a wave's start and its spacing.
            if (lastWaveSlots > sizes[static_cast<std::size_t>(lastWave)]) {
                ++lastWave;
                lastWaveSlots = 1;
            }
            const int size = sizes[static_cast<std::size_t>(lastWave)];
            if (lastWaveSlots == 1 || lastWaveSlots == size)
                seen.push_back({spawns.at[i] - first,
                                "wave " + std::to_string(lastWave + 1) + " slot " + std::to_string(lastWaveSlots)});
        }
        // The kill times count from the first spawn, like the expected events. Killing comes after
        // Look(), so a fallen enemy has already been noted.
        if (first >= 0.f && nextKill < kills.size() && engine::Time::time - first >= kills[nextKill].at)
            Kill(kills[nextKill++].count);
        if (d.checkWin) seen.push_back({engine::Time::time - first, "win"});
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, expected[i].what) << i;
        // 0.05 s is three frames, enough for the frame in which a timer happens to fire.
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.05f) << seen[i].what;
    }
    // The 25 kinds are the four waves in order, 6 + 6 + 6 + 7.
    EXPECT_EQ(spawns.kinds,
              (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(d.countWave, 4);
    stage.StepSeconds(1.f);
    EXPECT_FALSE(d.IsInvoking("InstanceEnemy")) << "the timer stops with the last wave";
}

TEST(WavePacing, EveryEnemyComesFromThePoolAtARandomSpotOnTheGround) {
    PlayDriverFixture stage([] { G::stage = 23; });
    UIGamePlayController& d = stage.driver();
    // Sets drop repeats and order: what matters is that each kind in the stage's table was
    // prepared, and no kind beyond them.
    const std::set<int> preloaded(d.listTam.begin(), d.listTam.end());
    std::set<int> inTable;
    for (const auto& wave : G::DataInstace[23])
        inTable.insert(wave.begin(), wave.end());
    EXPECT_EQ(preloaded, inTable);
    Spawns spawns;
    // Waves start 2 s after the start, so one further second is enough to see enemies.
    while (engine::Time::time < 3.f) {
        stage.Step();
        spawns.Look();
    }
    ASSERT_FALSE(spawns.seen.empty());
    for (std::size_t i = 0; i < spawns.seen.size(); ++i) {
        const engine::Vector3 p = spawns.where[i];
        EXPECT_TRUE(d.pool->IsSpawned(spawns.seen[i].get()));
        // The random x is a whole number from -11 to 17. The height is fixed, with kind 13 alone
        // placed higher than the others.
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_GE(p.x, -11.f);
        EXPECT_LE(p.x, 17.f);
        EXPECT_FLOAT_EQ(p.y, spawns.kinds[i] == 13 ? -1.6f : -2.05f) << spawns.kinds[i];
    }
}

// With the tutorial at 0 no wave comes by itself; StartInstanceStage1() starts them. Calling it
// again, even once the first wave is dead, must neither repeat that wave nor bring the next one
// forward.
TEST(WavePacing, TheTutorialStageStartsItsWavesOnceHoweverOftenItIsAsked) {
    PlayDriverFixture stage([] { G::Tutorial = 0; });
    UIGamePlayController& d = stage.driver();
    stage.StepSeconds(3.f);
    EXPECT_TRUE(G::AllEnemy.empty());
    for (int i = 0; i < 3; ++i)
        d.StartInstanceStage1();
    stage.StepSeconds(1.f);
    EXPECT_EQ(Living().size(), 5u) << "one first wave";
    Kill(99);
    d.StartInstanceStage1();
    stage.StepSeconds(1.f);
    // Living() leaves out an enemy as soon as it dies, while the wave timer still counts it until
    // it has faded. The enemies killed at 1 s are gone by 3.15 s, so the tick at 2.5 s finds them
    // and the one at 5 s does not.
    EXPECT_EQ(Living().size(), 0u) << "the next wave waits for its 2.5 s tick";
    stage.StepSeconds(1.f);
    EXPECT_EQ(Living().size(), 0u) << "the first wave still fades at that tick";
    stage.StepSeconds(2.5f);
    EXPECT_EQ(Living().size(), 6u);
    EXPECT_EQ(d.countWave, 2);
}

// Counted from the start, ticks fall near 4.5, 7, 9.5 and 12 s. The second kill, at 7.7 s, fades
// until 9.85 s, so the tick at 9.5 s still counts four enemies and the one at 12 s counts three.
TEST(WavePacing, AWaveWaitsWhileFourEnemiesLive) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    stage.StepSeconds(2.7f);
    ASSERT_EQ(Living().size(), 5u);
    Kill(1);
    stage.StepSeconds(5.f);
    EXPECT_EQ(d.countWave, 1) << "four alive: two ticks pass";
    Kill(1);
    stage.StepSeconds(2.5f);
    EXPECT_EQ(d.countWave, 1) << "the second still fades at the next tick";
    stage.StepSeconds(2.5f);
    EXPECT_EQ(d.countWave, 2) << "three listed: the tick after sends the wave";
}

TEST(WavePacing, TheFirstBossStageEndsInItsBossThenMinionsAndTheBossWins) {
    PlayDriverFixture stage([] { G::stage = 9; });
    UIGamePlayController& d = stage.driver();
    EXPECT_EQ(d.listTam.back(), 31) << "the boss is the last new kind";
    Spawns spawns;
    // Kill the five waves as they come; then let the boss and its minions live.
    while (d.countWave < 6 && engine::Time::time < 60.f) {
        // Killing before the step lets each new enemy be noted by Look() before it falls in the
        // next round. The loop ends in the step that sends wave six, so the boss is left alive.
        for (EnemyController* e : Living())
            e->Die();
        stage.Step();
        spawns.Look();
    }
    ASSERT_EQ(d.countWave, 6);
    // The six waves hold 40 enemies, so index 39 is the boss and everything from index 40 on is a
    // minion.
    const std::size_t waves = 7u + 8 + 8 + 8 + 8 + 1;
    ASSERT_GE(spawns.kinds.size(), waves);
    EXPECT_EQ(spawns.kinds[waves - 1], 31) << "the sixth wave is the boss alone";
    const float bossAt = spawns.at[waves - 1];
    // The boss and its minions strike for 20 s; the hero outlasts them, so only the boss's death ends the run.
    stage.hero().GetComponent<PlayerController>()->HealthMaxPlayer = 1e9f;
    while (engine::Time::time < bossAt + 20.f) {
        stage.Step();
        spawns.Look();
    }
    std::vector<float> minionsAt(spawns.at.begin() + static_cast<long>(waves), spawns.at.end());
    std::vector<int> minions(spawns.kinds.begin() + static_cast<long>(waves), spawns.kinds.end());
    // Groups of two: the first as soon as the boss is out, the next 7 s later; a third waits while five enemies
    // live.
    ASSERT_EQ(minions.size(), 4u);
    // The second minion follows the first by 0.1 s and the next pair comes at 7 s. At 14 s the
    // boss and four minions make five living enemies, so no third pair appears within the 20 s
    // watched.
    EXPECT_NEAR(minionsAt[0] - bossAt, 0.f, 0.02f);
    EXPECT_NEAR(minionsAt[1] - minionsAt[0], 0.1f, 0.05f);
    EXPECT_NEAR(minionsAt[2] - minionsAt[0], 7.f, 0.05f);
    for (int kind : minions)
        EXPECT_TRUE(kind >= 0 && kind <= 4) << kind;
    EXPECT_FALSE(d.IsInvoking("InstanceEnemy")) << "the minion timer took over";
    EXPECT_FALSE(d.checkWin);
    for (EnemyController* e : Living())
        if (e->typeOfEnemy == 31) e->Die();
    EXPECT_TRUE(d.checkWin) << "the boss's death wins while its minions live";
    // Eight seconds is longer than the 7 s between two groups, so a timer still running would have
    // come round again.
    stage.StepSeconds(8.f);
    spawns.Look();
    EXPECT_EQ(spawns.kinds.size(), waves + 4) << "no minions after the end";
    EXPECT_FALSE(d.IsInvoking("InstanceEnemyBoss"));
}

TEST(WavePacing, AStageIsNotClearedWhileASplitterIsStillFalling) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    // With the wave timer stopped and the wave count set to its end, nothing but remaining enemies
    // can hold back the win.
    d.CancelInvoke("InstanceEnemy");
    d.countWave = static_cast<int>(G::DataInstace[0].size());
    // PrepareEnemy() connects this enemy to the driver, which is how its death comes to be
    // counted.
    EnemyController* big = d.PrepareEnemy(engine::Instantiate("Enemy/19", {6.f, -2.05f, 0.f}));
    big->Die();
    stage.Step();
    EXPECT_FALSE(d.checkWin) << "its children are still to come";
    ASSERT_TRUE(stage.world.StepUntil([] { return Living().size() == 2; }, 300));
    EXPECT_FALSE(d.checkWin);
    // The two children fall in turn and leave two each; the stage is over when the last of them is gone.
    Kill(99);
    ASSERT_TRUE(stage.world.StepUntil([] { return Living().size() == 4; }, 300));
    EXPECT_FALSE(d.checkWin);
    Kill(99);
    stage.Step();
    EXPECT_FALSE(d.checkWin) << "the last ones still fade";
    ASSERT_TRUE(stage.world.StepUntil([&] { return d.checkWin; }, 60 * 3));
    // Seven enemies fall, 1 + 2 + 4, but only the first went through PrepareEnemy(), so the count
    // stays at 1.
    EXPECT_EQ(d.countKill, 1) << "the children's deaths are heard by nobody";
}

TEST(WavePacing, BlackHoleSendsGrowingBatchesOfEndlessStats) {
    PlayDriverFixture stage([] { G::stage = 176; });
    UIGamePlayController& d = stage.driver();
    d.countBoss = -1; // no band expects it: no boss comes in the way of the batches
    Spawns spawns;
    std::vector<float> sent; // the driver's own spawns, not the kind 0 a fallen kind 5 leaves
    // Holds indexes into the list of sent enemies, one for the start of each batch, so the
    // difference of two neighbours is a batch's size.
    std::vector<std::size_t> batchStarts;
    while (engine::Time::time < 17.5f) {
        stage.Step();
        const std::size_t before = spawns.at.size();
        spawns.Look();
        for (std::size_t i = before; i < spawns.at.size(); ++i) {
            if (spawns.seen[i]->GetComponent<EnemyController>()->isInstance) continue;
            // Within a batch the spawns follow closely, while batches start 5 s apart, so a gap of
            // more than 1 s marks a new one.
            if (sent.empty() || spawns.at[i] - sent.back() > 1.f) batchStarts.push_back(sent.size());
            sent.push_back(spawns.at[i]);
        }
        Kill(99);
    }
    // The closing index ends the last batch, which may still be under way when the loop stops.
    batchStarts.push_back(sent.size());
    ASSERT_GE(batchStarts.size(), 4u);
    // Batches start near 2, 7, 12 and 17 s with 8, 9 and 10 enemies in the first three. The fourth
    // has begun by 17.5 s, which takes the driver's batch size to 11.
    EXPECT_EQ(batchStarts[1] - batchStarts[0], 8u);
    EXPECT_EQ(batchStarts[2] - batchStarts[1], 9u);
    EXPECT_EQ(batchStarts[3] - batchStarts[2], 10u);
    EXPECT_NEAR(sent[batchStarts[1]] - sent[0], 5.f, 0.05f);
    EXPECT_EQ(d.EnemyEndless, 11);
    for (int kind : spawns.kinds)
        EXPECT_TRUE(kind >= 0 && kind <= 17) << kind;
    EXPECT_FALSE(d.checkWin);
    EXPECT_GE(d.countKill1, 10) << "kills drive the boss ladder";
}

TEST(WavePacing, BlackHoleBossLadderBands) {
    PlayDriverFixture stage([] { G::stage = 176; });
    UIGamePlayController& d = stage.driver();
    struct Case {
        int kills, sent, boss;
    };
    // A boss is due only when the kills lie in a band and the number already sent is the one that
    // band expects. With 45 kills, one sent gives boss 32 but none sent gives 0: a boss whose band
    // has passed is not made up for later.
    const Case cases[] = {{9, 0, 0},     {10, 0, 31},     {12, 0, 31},   {39, 0, 31},    {40, 0, 0},     {45, 0, 0},
                          {45, 1, 32},   {79, 1, 32},     {80, 2, 33},   {150, 3, 34},   {400, 4, 35},   {700, 5, 36},
                          {1200, 6, 37}, {2000, 7, 38},   {3500, 8, 39}, {5000, 9, 40},  {7000, 10, 41}, {9999, 10, 41},
                          {9999, 11, 0}, {10000, 11, 42}, {0, 11, 42},   {10000, 10, 0}, {12, 1, 0}};
    for (const Case& c : cases) {
        d.countKill1 = c.kills;
        d.countBoss = c.sent;
        EXPECT_EQ(d.EndlessBossDue(), c.boss) << c.kills << " kills, " << c.sent << " sent";
    }
}

TEST(WavePacing, BlackHoleSendsItsBossAtTheNextSpawnAndRaisesTheTier) {
    PlayDriverFixture stage([] { G::stage = 176; });
    UIGamePlayController& d = stage.driver();
    // Twelve kills with no boss sent lie in the first band, so boss 31 is due before the first
    // enemy appears.
    d.countKill1 = 12;
    Spawns spawns;
    // Stops just after the first spawn at 2 s, before the batch goes on, so the boss can be found
    // at index 1.
    stage.StepSeconds(2.05f);
    spawns.Look();
    ASSERT_GE(spawns.kinds.size(), 2u);
    EXPECT_EQ(spawns.kinds[1], 31) << "right after the first spawn";
    EXPECT_EQ(d.countBoss, 1);
    EXPECT_EQ(d.a, 1);
    auto* boss = spawns.seen[1]->GetComponent<EnemyController>();
    EXPECT_FLOAT_EQ(boss->crrhpB, 1.f) << "the boss comes with the tier it was sent in";
    stage.StepSeconds(1.f);
    // The newest enemy was prepared after the tier rose to 1, so it carries the higher factors,
    // whereas the boss keeps the 1 it was prepared with.
    spawns.Look();
    auto* later = spawns.seen.back()->GetComponent<EnemyController>();
    EXPECT_FLOAT_EQ(later->crrhpB, 1.5f);
    EXPECT_FLOAT_EQ(later->crrdmgB, 2.f);
    EXPECT_EQ(d.ICoin, 25);
    boss->Die();
    EXPECT_FALSE(d.checkWin) << "no boss wins \"Black Hole\"";

    // Boss 42 closes the ladder: both counters return to 0, so boss 31 falls due again after ten
    // kills. The tier stays at 12, so the next round does not fall back to the first tier's
    // strength.
    d.countKill1 = 10000;
    d.countBoss = 11;
    d.a = 12;
    d.InstanceBossEndless(42);
    EXPECT_EQ(d.countBoss, 0);
    EXPECT_EQ(d.countKill1, 0);
    EXPECT_EQ(d.a, 12);
}

} // namespace
