// Experience on the real stage: every kill the driver hears gives the stage's experience (a fifth more with pet
// 0), and the kill that fills the bar to the table's need raises the level: the hero gets one skill point and the
// level-up health.
#include "enemies/EnemyController.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace damage_testing;

// An enemy far off, taken into the run by the driver, then killed.
void Kill(UIGamePlayController& driver, PlayerController& hero) {
    const float x = hero.transform()->position().x;
    EnemyController* enemy = driver.PrepareEnemy(engine::Instantiate("Enemy/0", {x + 15.f, -2.05f, 0.f}));
    ASSERT_NE(enemy, nullptr);
    enemy->EnemyKilled.Invoke(*enemy);
}

constexpr int kLevel = 40;

TEST(HeroLevelExp, AKillGivesTheStagesExperienceAndTheThresholdKillRaisesALevelWithOnePoint) {
    struct Case {
        int stage, pet;
        int perKill;
    };
    const Case cases[] = {
        {0, -1, 10},                      // 0 × 25 − 40, plus 50
        {5, -1, 135},                     // 5 × 25 − 40, plus 50
        {5, 0, 162},                      // a fifth more with pet 0
        {150, -1, 3760}, {176, -1, 2162}, // 176 × 12, plus 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", pet " << c.pet);
        // At level 40 one kill never fills the bar.
        HeroDamageFixture stage(Loadout([&c] {
            GameManager::stage = c.stage;
            GameManager::idPet = c.pet;
            GameManager::levelPlayer = kLevel;
            GameManager::Exp = 0;
        }));
        PlayerController& hero = stage.hero();
        UIGamePlayController* driver = Driver(hero);
        ASSERT_NE(driver, nullptr);
        Kill(*driver, hero);
        EXPECT_EQ(GameManager::Exp, c.perKill);
        EXPECT_EQ(GameManager::levelPlayer, kLevel);

        const int need = GameManager::ExpMaxlevelPlayer[kLevel - 1];
        GameManager::Exp = need - c.perKill;
        const int points = GameManager::totalPoint;
        Kill(*driver, hero);
        EXPECT_EQ(GameManager::levelPlayer, kLevel + 1);
        EXPECT_EQ(GameManager::Exp, 0);
        EXPECT_EQ(GameManager::totalPoint, points + 1);
        EXPECT_FLOAT_EQ(hero.currentHealth, hero.healthSkin + 500.f * (kLevel + 1));
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, hero.currentHealth);
    }
}

} // namespace
