// The hit combo built by real hits in the play scene: the tiers at 10, 50, 120 and 240 hits with their
// bonus text, and the end of the combo 3 s after its last hit.
#include "enemies/EnemyController.h"
#include "hero/ComBoController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/TextMesh.h"
#include "play/UIGamePlayController.h"
#include "support/HeroFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;

int Tier(int hits) {
    if (hits >= 240) return 4;
    if (hits >= 120) return 3;
    if (hits >= 50) return 2;
    return hits >= 10 ? 1 : 0;
}

TEST(HeroHitsCombo, RealHitsClimbTheTiersAndTheComboEndsThreeSecondsAfterTheLastHit) {
    HeroFixture stage([] { Gear(2, 0); });
    PlayerController& hero = stage.hero();
    engine::FindObjectOfType<UIGamePlayController>()->CancelInvoke();
    GameManager::isStop = true;
    hero.maxEff = 0;
    ComBoController* combo = hero.combo.get();
    ASSERT_NE(combo, nullptr) << "the scene gives the hero its counter";
    EXPECT_FALSE(combo->gameObject()->activeSelf()) << "hidden until the first hit";

    // One enemy in reach: every hit counts one, so each tier is seen from its first hit.
    const float x = hero.transform()->position().x;
    engine::GameObject* go = engine::Instantiate("Enemy/0", {x + 1.f, -2.05f, 0.f});
    ASSERT_NE(go, nullptr);
    auto* enemy = go->GetComponent<EnemyController>();
    enemy->EnsureStarted();
    GameManager::AllEnemy.emplace_back(go);
    enemy->isShield = enemy->isInstance = false;
    enemy->HealthMaxEnemy = enemy->currentHealthMax = 1e9f;

    stage.Down("BtnAttack");
    int last = 0;
    std::string firstText[5];
    for (int frame = 0; frame < 20000 && combo->numberCombo < 245; ++frame) {
        stage.Step();
        const int n = combo->numberCombo;
        if (n == last) continue;
        ASSERT_EQ(n, last + 1) << "one enemy, one hit at a time";
        last = n;
        ASSERT_EQ(GameManager::numberDmgCombo, Tier(n)) << n << " hits";
        EXPECT_TRUE(combo->gameObject()->activeSelf());
        EXPECT_EQ(combo->textMeshNumberCombo->text(), std::to_string(n));
        EXPECT_EQ(combo->textMeshIncreaseDmg->gameObject()->activeSelf(), n > 10) << n << " hits";
        if (firstText[Tier(n)].empty()) firstText[Tier(n)] = combo->textMeshIncreaseDmg->text();
    }
    ASSERT_GE(combo->numberCombo, 245);
    EXPECT_THAT(std::vector<std::string>(firstText + 1, firstText + 5),
                testing::ElementsAre("5%", "10%", "15%", "20%"));

    // Let go; the last swing may still land. Then the combo holds for 3 s from its last hit.
    stage.Up();
    float sinceLastHit = 0.f;
    int hits = combo->numberCombo;
    while (combo->numberCombo != 0 && sinceLastHit < 5.f) {
        stage.Step();
        sinceLastHit += engine::Time::deltaTime;
        if (combo->numberCombo > hits) {
            hits = combo->numberCombo;
            sinceLastHit = 0.f;
        }
    }
    GameManager::isStop = false;
    EXPECT_NEAR(sinceLastHit, ComBoController::kComboTime, 0.05f);
    EXPECT_EQ(combo->numberCombo, 0);
    EXPECT_EQ(GameManager::numberDmgCombo, 0);
    EXPECT_FALSE(combo->gameObject()->activeSelf());
    EXPECT_FALSE(combo->textMeshIncreaseDmg->gameObject()->activeSelf());
}

} // namespace
