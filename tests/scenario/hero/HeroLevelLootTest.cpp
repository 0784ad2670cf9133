// Loot on the real stage reaching the hero: a dropped coin flies to it and pays its value once, a medal does the
// same, and a power-up lying on the ground is taken when the hero walks over it.
#include "content/templates/HeroTemplates.h"
#include "content/templates/LootTemplates.h"
#include "play/CoinDrop.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace damage_testing;

TEST(HeroLevelLoot, ADroppedCoinOrMedalFliesToTheHeroAndPaysOnce) {
    for (const char* loot : {content::kCoinTemplate, content::kMedalTemplate}) {
        SCOPED_TRACE(loot);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        const float x = hero.transform()->position().x;
        engine::GameObject* go = engine::Instantiate(loot, {x + 2.5f, 0.f, 0.f});
        ASSERT_NE(go, nullptr);
        if (auto* coin = go->GetComponent<CoinDrop>()) coin->numberCoin = 25;
        const engine::WeakRef<engine::GameObject> drop = go;
        const int coins = GameManager::totalCoin, medals = GameManager::totalMedal;
        ASSERT_TRUE(stage.StepUntil([&] { return !drop; }, 600)) << "picked up within 10 s";
        stage.StepSeconds(1.f);
        const bool coin = std::string(loot) == content::kCoinTemplate;
        EXPECT_EQ(GameManager::coinDrop, coin ? 25 : 0);
        EXPECT_EQ(GameManager::totalCoin, coins + (coin ? 25 : 0));
        EXPECT_EQ(GameManager::medalDrop, coin ? 0 : 1);
        EXPECT_EQ(GameManager::totalMedal, medals + (coin ? 0 : 1));
        EXPECT_EQ(CountObjects(content::kCoinText), coin ? 1 : 0) << "the value floats up";
    }
}

TEST(HeroLevelLoot, APowerUpOnTheGroundIsTakenWhenTheHeroWalksOverIt) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    const float x = hero.transform()->position().x;
    engine::GameObject* go = engine::Instantiate(content::kItemDefTemplate, {x + 2.f, -1.5f, 0.f});
    ASSERT_NE(go, nullptr);
    const engine::WeakRef<engine::GameObject> item = go;
    stage.StepSeconds(1.f);
    ASSERT_TRUE(item) << "it waits on the ground";
    EXPECT_FALSE(hero.isDef);
    stage.Down("Joystick", 2, {90.f, 0.f});
    ASSERT_TRUE(stage.StepUntil([&] { return !item; }, 180));
    EXPECT_TRUE(hero.isDef);
    EXPECT_TRUE(hero.effDef->activeSelf());
}

} // namespace
