// Loot on the real stage reaching the hero: a dropped coin flies to it and pays its value once, a medal does the
// same, a power-up lying on the ground is taken when the hero walks over it, and the value floating up at the very
// edge of the screen fits what room is left there.
#include "combat/TextmeshBlood.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/LootTemplates.h"
#include "platform/core/ScreenSpace.h"
#include "platform/ui/TextMesh.h"
#include "play/CoinDrop.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <vector>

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

// A coin taken by a hero at the edge of the screen floats its value up there; a sliver of room wraps it letter by
// letter and cuts it short. Columns of numbers are laid out ever closer to the screen's right edge, over a band
// under its top where two lines fit.
TEST(HeroLevelLoot, ACoinsValueFloatingAtTheEdgeOfTheScreenIsCutToTheRoomThere) {
    HeroDamageFixture stage(Loadout());
    stage.Step();
    const engine::ScreenSpace screen = engine::ScreenSpace::Of(engine::DrawSpace::World);
    const engine::Vector2 topRight = screen.FromScreen({1280.f, 0.f});
    int cut = 0;
    for (int column = 1; column <= 40; ++column) {
        std::vector<TextmeshBlood*> numbers;
        for (int row = 1; row <= 40; ++row) {
            const engine::Vector3 at{topRight.x - 0.0015f * static_cast<float>(column),
                                     topRight.y - 0.02f * static_cast<float>(row), 0.f};
            engine::GameObject* go = engine::Instantiate(content::kCoinText, at);
            ASSERT_NE(go, nullptr);
            numbers.push_back(go->GetComponent<TextmeshBlood>());
            ASSERT_NE(numbers.back(), nullptr);
            numbers.back()->blood = 98;
        }
        stage.Step();
        for (TextmeshBlood* number : numbers) {
            EXPECT_EQ(number->textmeshblood->text(), "+ 98");
            const engine::TextMesh::Layout& laid = number->textmeshblood->LaidOut();
            EXPECT_FALSE(laid.lines.empty());
            if (laid.cut) ++cut;
            engine::Destroy(number->gameObject());
        }
        stage.Step();
    }
    EXPECT_GT(cut, 0) << "numbers this near the edge are cut short";
}

} // namespace
