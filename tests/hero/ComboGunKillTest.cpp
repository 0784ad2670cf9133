// What a gun kill gives the hero on the real play scene: Feast heals, Bounty Hunter adds speed that
// stacks over kills less than 2 s apart and is handed back 2 s after the latest one.
#include "hero/HeroCombat.h"
#include "platform/core/Time.h"
#include "support/HeroFixture.h"

#include <gtest/gtest.h>

namespace {

using hero_testing::HeroFixture;

constexpr int kFeast = 5;
constexpr int kBountyHunter = 6;

struct GunKill : ::testing::Test {
    // The hero's own end of the boost, as far as this test sees it: when it was called.
    std::vector<float> changeSpeedAt;
    void Kill(PlayerController& hero) {
        HeroCombat::AfterEnemyDie(hero, [this] { changeSpeedAt.push_back(engine::Time::time); });
    }
};

TEST_F(GunKill, BountyHunterStacksAndEndsTwoSecondsAfterTheLatestKill) {
    HeroFixture stage([] {
        hero_testing::Gear(2, 1);
        GameManager::levelTalentGun[kBountyHunter] = 1;
    });
    ASSERT_TRUE(stage.booted());
    PlayerController& hero = stage.hero();
    hero.currentSpeed = hero.speed = 4.f;
    const float first = engine::Time::time;
    Kill(hero);
    EXPECT_TRUE(hero.isZorbin);
    EXPECT_FLOAT_EQ(hero.speed, 4.32f);
    stage.StepSeconds(1.f);
    Kill(hero);
    EXPECT_FLOAT_EQ(hero.speed, 4.64f);
    const float second = engine::Time::time;
    stage.StepSeconds(2.1f);
    ASSERT_EQ(changeSpeedAt.size(), 1u);
    EXPECT_NEAR(changeSpeedAt[0] - second, 2.f, 0.02f);
    EXPECT_GT(changeSpeedAt[0] - first, 2.9f);
}

TEST_F(GunKill, FeastHealsByTheKillShare) {
    HeroFixture stage([] {
        hero_testing::Gear(2, 1);
        GameManager::levelTalentGun[kFeast] = 1;
    });
    ASSERT_TRUE(stage.booted());
    PlayerController& hero = stage.hero();
    hero.hpEnemyDie = 30;
    hero.HealthMaxPlayer = hero.currentHealth - 100.f;
    const float before = hero.HealthMaxPlayer;
    Kill(hero);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, before + 30.f);
    EXPECT_FALSE(hero.isZorbin);
    EXPECT_FALSE(hero.IsInvoking("changeSpeed"));
}

TEST_F(GunKill, WithoutTheGunTalentsNothingChanges) {
    HeroFixture stage([] { hero_testing::Gear(2, 1); });
    ASSERT_TRUE(stage.booted());
    PlayerController& hero = stage.hero();
    hero.hpEnemyDie = 30;
    hero.HealthMaxPlayer = hero.currentHealth - 100.f;
    const float health = hero.HealthMaxPlayer;
    const float speed = hero.speed;
    Kill(hero);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, health);
    EXPECT_FLOAT_EQ(hero.speed, speed);
    EXPECT_FALSE(hero.isZorbin);
    EXPECT_FALSE(hero.IsInvoking("changeSpeed"));
}

} // namespace
