// The bosses where the game sends them, on the real play scene: the last wave of each boss stage of planets 11 to 16
// is its boss and its death wins the stage; a boss of "Black Hole" wins nothing. And the last boss's order of attacks
// beside a stand-in hero.
#include "support/BossFixture.h"
#include "support/PlayDriverFixture.h"

#include "enemies/Boss45.h"
#include "enemies/Boss46.h"
#include "enemies/EnemyKind.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using play_testing::Living;
using play_testing::PlayDriverFixture;
using G = GameManager;

// An indirect hit passes every kind's protection.
void Fell(EnemyController& e) {
    e.isShield = false;
    e.HealthMaxEnemy = 1.f;
    e.Hit_Player(1000, 20, false, false);
}

TEST(BossStages, EachBossStageOfTheLastPlanetsEndsInItsBossWhoseDeathWins) {
    struct Case {
        int stage, kind;
    };
    for (const Case c : {Case{109, EnemyKind::kBoss41}, Case{119, EnemyKind::kBoss42}, Case{129, EnemyKind::kBoss43},
                         Case{139, EnemyKind::kBoss44}, Case{149, EnemyKind::kBoss45}, Case{159, EnemyKind::kBoss46}}) {
        SCOPED_TRACE(c.stage);
        PlayDriverFixture stage([&] { G::stage = c.stage; });
        UIGamePlayController& d = stage.driver();
        auto* hero = stage.hero().GetComponent<PlayerController>();
        EnemyController* boss = nullptr;
        // Every enemy falls as it comes, until the boss is out.
        for (int frame = 0; frame < 60 * 240 && !boss; ++frame) {
            hero->HealthMaxPlayer = 1e9f;
            for (EnemyController* e : Living()) {
                if (e->typeOfEnemy == c.kind)
                    boss = e;
                else if (!e->isShield)
                    Fell(*e);
            }
            stage.Step();
        }
        std::string left;
        for (EnemyController* e : Living())
            left += std::to_string(e->typeOfEnemy) + (e->isShield ? "s " : " ");
        ASSERT_NE(boss, nullptr) << "its boss comes; wave " << d.countWave << ", listed " << G::AllEnemy.size()
                                 << ", living " << left;
        EXPECT_EQ(d.countWave, static_cast<int>(G::DataInstace[static_cast<std::size_t>(c.stage)].size()))
            << "in the last wave";
        EXPECT_TRUE(dynamic_cast<BossEnemy*>(boss)) << "run by its own class";
        stage.StepSeconds(1.f);
        EXPECT_FALSE(d.checkWin);
        Fell(*boss);
        if (auto* twin = dynamic_cast<Boss45*>(boss)) {
            EXPECT_FALSE(d.checkWin) << "one twin down wins nothing";
            Fell(*twin->boss452->GetComponent<EnemyController>());
        }
        EXPECT_TRUE(d.checkWin);
    }
}

TEST(BossStages, ABlackHoleBossDeathWinsNothing) {
    for (const int kind : {EnemyKind::kBoss41, EnemyKind::kBoss42}) {
        SCOPED_TRACE(kind);
        PlayDriverFixture stage([] { G::stage = 176; });
        UIGamePlayController& d = stage.driver();
        d.CancelInvoke();
        d.InstanceBossEndless(kind);
        EnemyController* boss = Living().back();
        ASSERT_EQ(boss->typeOfEnemy, kind);
        stage.StepSeconds(0.5f);
        Fell(*boss);
        EXPECT_TRUE(boss->isdeath);
        stage.StepSeconds(1.f);
        EXPECT_FALSE(d.checkWin);
        EXPECT_FALSE(G::isStop);
    }
}

TEST(BossStages, TheLastBossHitsThenSlamsThenRainsThenChargesFromWhereverItIs) {
    boss_testing::EnemyFixture stage;
    stage.Hero(0.f);
    auto& e = dynamic_cast<Boss46&>(stage.Started(EnemyKind::kBoss46, 2.f));
    std::vector<std::string> attacks;
    std::string last;
    float slamCooldown = 0.f, rainCooldown = 0.f;
    for (int frame = 0; frame < 60 * 30 && attacks.size() < 5; ++frame) {
        stage.Step();
        const std::string anim = boss_testing::EnemyFixture::Animation(e);
        if (anim != last && anim != "idle" && anim != "run") attacks.push_back(anim);
        // Each skill's cooldown starts with it.
        if (anim == "skill1" && last != "skill1") slamCooldown = e.numbercoolDown[0];
        if (anim == "skill2" && last != "skill2") rainCooldown = e.numbercoolDown[1];
        last = anim;
        // Once the rain is out the hero walks off: the charge comes from afar.
        if (anim == "skill2") stage.Hero(12.f);
    }
    EXPECT_EQ(attacks, (std::vector<std::string>{"attack", "skill1", "skill2", "run_Skill3", "skill3"}));
    EXPECT_TRUE(e.canUseSkill1 && e.canUseSkill2 && e.canUseSkill3);
    EXPECT_NEAR(e.numbercoolDown[2], 20.f, 0.1f);
    EXPECT_NEAR(slamCooldown, 14.f, 0.05f);
    EXPECT_NEAR(rainCooldown, 20.f, 0.05f);
    // The slam is ready again first: it comes before the plain hit.
    stage.Hero(boss_testing::EnemyFixture::X(e) + 1.f);
    e.numbercoolDown[0] = 0.01f;
    stage.world.StepUntil([&] { return boss_testing::EnemyFixture::Animation(e) == "skill1"; }, 60 * 5);
    EXPECT_EQ(boss_testing::EnemyFixture::Animation(e), "skill1");
}

} // namespace
