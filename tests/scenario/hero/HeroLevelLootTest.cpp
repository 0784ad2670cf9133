// Loot on the real stage reaching the hero: a dropped coin flies to it and pays its value once, a medal does the
// same, a power-up lying on the ground is taken when the hero walks over it, and the value floating up at the very
// edge of the screen is drawn whole inside it.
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

// A coin taken by a hero at the edge of the screen floats its value up there: it is drawn whole, on one line at its
// size, moved inside the screen's sides, not wrapped digit by digit into the sliver of room the edge leaves; one
// rising off the top may be cut by it. Columns of numbers are laid out ever closer to the screen's right edge, over a
// band under its top.
TEST(HeroLevelLoot, ACoinsValueFloatingAtTheEdgeOfTheScreenIsDrawnWholeInsideIt) {
    HeroDamageFixture stage(Loadout());
    stage.Step();
    const engine::ScreenSpace screen = engine::ScreenSpace::Of(engine::DrawSpace::World);
    const engine::Vector2 topRight = screen.FromScreen({1280.f, 0.f});
    int seenWhole = 0;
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
            const engine::TextMesh& text = *number->textmeshblood;
            EXPECT_EQ(text.text(), "+ 98");
            const engine::TextMesh::Layout& laid = text.LaidOut();
            ASSERT_EQ(laid.lines.size(), 1u) << "at column " << column;
            EXPECT_FALSE(laid.cut);
            EXPECT_EQ(laid.lines[0].runs.size(), 1u);
            EXPECT_EQ(laid.lines[0].runs[0].text, "+ 98");
            // Where the camera looks now; one risen past the top is not seen at all.
            const engine::ScreenSpace now = engine::ScreenSpace::Of(engine::DrawSpace::World);
            const engine::Vector2 low = now.FromScreen({0.f, 720.f}), high = now.FromScreen({1280.f, 0.f});
            for (const engine::TextMesh::Rect& r : text.LineRects()) {
                const bool seen = r.max.x > low.x && r.min.x < high.x && r.max.y > low.y && r.min.y < high.y;
                if (!seen) continue;
                ++seenWhole;
                EXPECT_GE(r.min.x, low.x);
                EXPECT_LE(r.max.x, high.x);
                EXPECT_GE(r.min.y, low.y);
            }
            engine::Destroy(number->gameObject());
        }
        stage.Step();
    }
    EXPECT_GE(seenWhole, 40) << "each column has numbers on the screen";
}

} // namespace
