// Statuses on an enemy: the burn's ticks and their times, one status at a time (and the states that refuse
// each), what a status does to the enemy's speeds and what its end puts back, and that no status effect
// stays on the enemy once its status is over.
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "support/EnemyFixture.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using enemy_testing::EnemyFixture;

// Puts statuses on an enemy in a running stage and reads back what they leave on it: the effect it
// holds, its speed, its animation's time scale and its health. A test takes a prepared enemy from
// Target, starts a status, steps the stage to just before or after an expected moment and looks
// again. isFire serves as the running flag of shock, ice and slow as well as of the burn. Tests
// that go through several enemies destroy each one before making the next, so that effects counted
// across the world belong to the current enemy.
class EnemyStatus : public ::testing::Test {
  protected:
    // Gives each effect path that has no template yet one that adds nothing to its object. That is
    // enough here, since the tests look at effects by name and number alone; a path already
    // registered keeps its template.
    void SetUp() override {
        for (const char* path : {"Eff/EffFire", "Eff/EffSock", "Eff/EffIce", "Eff/EffSlow", "Lighting"})
            if (!engine::Resources::Exists(path)) engine::Resources::Register(path, [](engine::GameObject&) {});
    }
    // isInstance has to be cleared because an appearing enemy refuses all four statuses. The
    // health is far above what a test takes off, such as 6 × 19 = 114 for the longest burn, so the
    // enemy lives through it.
    EnemyController& Target() {
        EnemyController& e = stage.Started(0, 3.f);
        e.isShield = e.isInstance = false;
        e.HealthMaxEnemy = e.currentHealthMax = 100000.f;
        return e;
    }
    static std::string Effect(const EnemyController& e) { return e.eff ? e.eff->name() : std::string(); }
    // Live status effects anywhere in the world.
    static int Effects() {
        // Goes through the world and not through the enemy's own pointer, so an effect the enemy
        // has let go of but that still lives is counted too. The name must begin with "Eff", which
        // leaves out the "Lighting" picture.
        int n = 0;
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->name().rfind("Eff", 0) == 0) ++n;
        return n;
    }

    EnemyFixture stage;
};

TEST_F(EnemyStatus, ABurnOf99DealsSixTicksOf19HalfASecondApartTheFirstAtOnce) {
    EnemyController& e = Target();
    std::vector<float> lossAt;
    float last = e.HealthMaxEnemy;
    const float start = engine::Time::time;
    e.Fire(99);
    // Notes the time of a health change since the last call. It is called once right after Fire to
    // catch the tick at time 0, then after every frame; two ticks within one frame would count as
    // one.
    const auto note = [&] {
        if (e.HealthMaxEnemy == last) return;
        lossAt.push_back(engine::Time::time - start);
        last = e.HealthMaxEnemy;
    };
    note();
    // Runs well past the last tick, due at 2.5 s, so a seventh would be noticed.
    for (int i = 0; i < 240; ++i) {
        stage.Step();
        note();
    }
    ASSERT_EQ(lossAt.size(), 6u);
    for (std::size_t i = 0; i < lossAt.size(); ++i)
        EXPECT_NEAR(lossAt[i], 0.5f * static_cast<float>(i), 0.02f);
    EXPECT_EQ(e.dmgFire, 19);
    EXPECT_EQ(e.countFire, 6);
    // Each tick is spread by the hit's 0.8 to 1 factor.
    EXPECT_LE(100000.f - e.HealthMaxEnemy, 6.f * 19.f);
    // The lowest factor gives 19 × 0.8 = 15.2; taking 15 leaves room for rounding down. Six ticks
    // therefore cost between 90 and 114.
    EXPECT_GE(100000.f - e.HealthMaxEnemy, 6.f * 15.f);
}

TEST_F(EnemyStatus, BurnShowsUntilItsEndAtThreeSecondsButAcceptsANewStatusAfterTheSixthTick) {
    EnemyController& e = Target();
    e.Fire(50);
    EXPECT_EQ(Effect(e), "EffFire");
    // At 2.4 s five ticks have fallen, at 0, 0.5, 1, 1.5 and 2 s. The sixth, at 2.5 s, is still to
    // come, so the burn holds off the shock.
    stage.StepSeconds(2.4f);
    e.Sock();
    EXPECT_EQ(Effect(e), "EffFire") << "refused before the sixth tick";
    // Now at 2.6 s, between the sixth tick and the end of the flame: the running flag is down
    // while the effect still shows.
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(e.isFire);
    EXPECT_EQ(Effect(e), "EffFire");
    stage.StepSeconds(0.5f);
    EXPECT_EQ(Effect(e), "");
    EXPECT_EQ(Effects(), 0);
}

TEST_F(EnemyStatus, AStatusAcceptedAfterTheSixthTickTakesTheFlameAwayAndEndsOnItsOwnTime) {
    for (const auto& [name, start, shown, time] :
         std::vector<std::tuple<std::string, std::function<void(EnemyController&)>, std::string, float>>{
             {"shock", [](EnemyController& e) { e.Sock(); }, "EffSock", 2.f},
             {"ice", [](EnemyController& e) { e.Ice(); }, "EffIce", 3.f},
             {"slow", [](EnemyController& e) { e.Slow(); }, "EffSlow", 3.f},
         }) {
        EnemyController& e = Target();
        e.Fire(50);
        // 2.6 s is inside the gap between the last tick at 2.5 s and the flame's end at 3 s, where
        // a new status is accepted with the old effect still there.
        stage.StepSeconds(2.6f);
        start(e);
        EXPECT_EQ(Effect(e), shown) << name;
        // The world is counted a frame after the switch, so that the check sees what remains once
        // the switch has settled.
        stage.Step();
        EXPECT_EQ(Effects(), 1) << name << ": the flame is gone with its burn";
        stage.StepSeconds(time + 0.05f);
        EXPECT_EQ(Effects(), 0) << name;
        EXPECT_FALSE(e.isFire) << name;
        engine::Destroy(e.gameObject());
    }
}

TEST_F(EnemyStatus, OneStatusAtATimeAndTheStatesThatRefuseEach) {
    using Start = std::function<void(EnemyController&)>;
    // The order matters: the refusal table further down is matched to this list by index.
    const std::vector<std::pair<std::string, Start>> statuses{
        {"burn", [](EnemyController& e) { e.Fire(50); }},
        {"shock", [](EnemyController& e) { e.Sock(); }},
        {"ice", [](EnemyController& e) { e.Ice(); }},
        {"slow", [](EnemyController& e) { e.Slow(); }},
    };
    // Running status × new status: every one is refused while another runs.
    for (const auto& [running, first] : statuses)
        for (const auto& [next, second] : statuses) {
            EnemyController& e = Target();
            first(e);
            const std::string shown = Effect(e);
            // Taken after the first status, which may have changed the speed already. A second
            // slow let through would cut it again and show up here, though the effect's name would
            // be the same.
            const float speed = e.speed;
            second(e);
            EXPECT_EQ(Effect(e), shown) << running << " then " << next;
            EXPECT_EQ(e.speed, speed) << running << " then " << next;
            engine::Destroy(e.gameObject());
        }
    // State × status: which states refuse which status (true = refused).
    struct Refusal {
        std::string state;
        std::function<void(EnemyController&)> set;
        bool burn, shock, ice, slow;
    };
    const std::vector<Refusal> refusals{
        {"dead", [](EnemyController& e) { e.isdeath = true; }, true, true, true, true},
        {"appearing", [](EnemyController& e) { e.isInstance = true; }, true, true, true, true},
        {"running at the hero", [](EnemyController& e) { e.isKillyourself = true; }, false, true, true, false},
        {"lying down", [](EnemyController& e) { e.isDown = true; }, false, true, true, true},
        {"in a skill", [](EnemyController& e) { e.isSkill = true; }, false, true, true, true},
        {"shielded", [](EnemyController& e) { e.isShield = true; }, false, false, false, false},
    };
    for (const Refusal& r : refusals) {
        // Must stay in the order of the statuses list: burn, shock, ice, slow.
        const std::vector<bool> refused{r.burn, r.shock, r.ice, r.slow};
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            EnemyController& e = Target();
            // Set after Target has cleared the shield and the appearing state, so the row's state
            // is the one under test.
            r.set(e);
            statuses[i].second(e);
            // On a new enemy, no effect means the status was refused.
            EXPECT_EQ(!e.eff, refused[i]) << r.state << " / " << statuses[i].first;
            engine::Destroy(e.gameObject());
        }
    }
}

TEST_F(EnemyStatus, ShockAndIceStopTheEnemyAndItsEndPutsSpeedsBack) {
    for (const auto& [name, start, time] :
         std::vector<std::tuple<std::string, std::function<void(EnemyController&)>, float>>{
             {"shock", [](EnemyController& e) { e.Sock(); }, 2.f},
             {"ice", [](EnemyController& e) { e.Ice(); }, 3.f},
         }) {
        EnemyController& e = Target();
        // crrSpeed is the value the speed goes back to when the status ends; 2 is checked below.
        e.crrSpeed = 2.f;
        start(e);
        EXPECT_TRUE(e.ishurt) << name;
        EXPECT_EQ(e.speed, 0.f) << name;
        EXPECT_EQ(e.skeletonAnimationHead->timeScale, 0.f) << name;
        // The two steps close in on the end from both sides: a shock of 2 s still runs at 1.9 s
        // and is over at 2.05 s.
        stage.StepSeconds(time - 0.1f);
        EXPECT_TRUE(e.isFire) << name;
        stage.StepSeconds(0.15f);
        EXPECT_FALSE(e.isFire) << name;
        EXPECT_FALSE(e.ishurt) << name;
        EXPECT_EQ(e.speed, 2.f) << name;
        EXPECT_EQ(e.skeletonAnimationHead->timeScale, 1.5f) << name;
        EXPECT_EQ(EnemyFixture::Animation(e), "idle") << name;
        engine::Destroy(e.gameObject());
    }
}

TEST_F(EnemyStatus, SlowCutsMovementToTwoThirdsAndShowsNothingInDefense) {
    for (const bool defense : {false, true}) {
        GameManager::isDefense = defense;
        EnemyController& e = Target();
        // Two thirds of 3 is 2, and 3 must come back afterwards.
        e.crrSpeed = 3.f;
        // A value other than the 1 that a slow sets, so it shows whether the slow touched the
        // animation: outside defense it becomes 1, in defense it stays 0.7.
        e.skeletonAnimationHead->timeScale = 0.7f;
        e.Slow();
        EXPECT_FLOAT_EQ(e.speed, 2.f);
        EXPECT_EQ(Effect(e), defense ? "" : "EffSlow");
        EXPECT_EQ(e.skeletonAnimationHead->timeScale, defense ? 0.7f : 1.f);
        stage.StepSeconds(3.05f);
        EXPECT_FLOAT_EQ(e.speed, 3.f);
        EXPECT_FALSE(e.isFire);
        engine::Destroy(e.gameObject());
    }
}

TEST_F(EnemyStatus, LightningIsAnIndirectHitThatNoStatusRefuses) {
    EnemyController& e = Target();
    e.typeOfEnemy = 13; // takes no melee hit, but an indirect one
    // A shock is running when the lightning strikes, which would make any of the four statuses be
    // refused.
    e.Sock();
    const float before = e.HealthMaxEnemy;
    e.LightingHit(100);
    EXPECT_LT(e.HealthMaxEnemy, before);
    int pictures = 0;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == "Lighting") ++pictures;
    EXPECT_EQ(pictures, 1);
}

} // namespace
