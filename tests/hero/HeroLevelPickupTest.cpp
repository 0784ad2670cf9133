// What makes the hero stronger or healthier in a run: the level-up, the loot it touches, the two timed buffs,
// the potion and the heal by an amount.
#include "combat/TextmeshBlood.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "play/CoinDrop.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace damage_testing;

// Emptying the record on each call means a test hears only what came since the last one. A call
// whose result is dropped just clears the sounds of the setup.
std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& sound : engine::AudioService::Current().Recorded())
        clips.push_back(sound.clip);
    engine::AudioService::Current().ClearRecorded();
    return clips;
}

// The bar's x is health divided by maximum, minus 1: 0 when full, -0.3 at 700 of 1000.
engine::ClipRect Bar(const PlayerController& hero) { return hero.clipHealth->clipRect(); }

engine::GameObject* Item(const std::string& tag) {
    engine::GameObject* go = engine::GameObject::Create("Item");
    go->SetTag(tag);
    go->transform().SetPosition({4.f, 0.f, 0.f});
    go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    return go;
}

// Calls the handler directly, so a pickup needs no physics step and the item's position does not
// matter.
void Touch(PlayerController& hero, engine::GameObject& item) {
    hero.OnTriggerEnter2D(item.GetComponent<engine::BoxCollider2D>());
}

// At level 10 both healths become 8000, so the maximum of 20000 set here goes down and the 1500
// left goes up. The old values are replaced, not added to, and the bar is full again.
TEST(HeroLevel, ALevelUpGivesAPointAndTheLevelFormulaForBothHealths) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    // The driver has raised the level to 10 before it calls.
    GameManager::levelPlayer = 10;
    const int points = GameManager::totalPoint;
    hero.healthSkin = 3000.f;
    hero.currentHealth = 20000.f;
    hero.HealthMaxPlayer = 1500.f;
    hero.clipHealth->SetClipRect(-0.9f, 0.f, 1.f, 1.f);
    GameManager::isCrazy = true;
    Played();

    hero.LevelUp();
    stage.Step();
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 8000.f) << "the level-up formula even below the health at start";
    EXPECT_FLOAT_EQ(hero.currentHealth, 8000.f);
    EXPECT_EQ(GameManager::totalPoint, points + 1);
    EXPECT_FALSE(GameManager::isCrazy);
    EXPECT_FLOAT_EQ(Bar(hero).x, 0.f);
    EXPECT_EQ(hero.textMeshlevelPlayer->text(), "10");
    EXPECT_EQ(Played(), std::vector<std::string>{"lvUP"});
    engine::Transform* eff = hero.transform()->Find("EffLevelUp");
    ASSERT_NE(eff, nullptr) << "the effect rides on the hero";
    EXPECT_NEAR(eff->position().y, hero.transform()->position().y - 0.4f, 1e-4f);
    stage.StepSeconds(0.85f);
    EXPECT_EQ(CountObjects("EffLevelUp"), 0);
}

// The coin's worth is read from its CoinDrop, while a gem counts 4 and a medal 1 with no value on
// the item. Each gain goes to the drop counter and to the total. isDef belongs to the hero, isDmg
// to GameManager.
TEST(HeroPickups, EachTagItsCurrencyOrBuffItsSoundAndItsText) {
    struct Case {
        const char* tag;
        int coin, gem, medal;
        bool def, dmg;
        const char* sound;
        const char* text;
    };
    const Case cases[] = {
        {"Coin", 25, 0, 0, false, false, "CoinDrop", content::kCoinText},
        {"Gem", 0, 4, 0, false, false, "GemDrop", content::kGemText},
        {"Medal", 0, 0, 1, false, false, "GemDrop", nullptr},
        {"Def", 0, 0, 0, true, false, "IncreaseDef", nullptr},
        {"Dmg", 0, 0, 0, false, true, "IncreaseAttack", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        // Totals may start above zero, so gains are compared with these readings; the drop
        // counters are expected to start at 0.
        const int coins = GameManager::totalCoin, gems = GameManager::totalGem, medals = GameManager::totalMedal;
        engine::GameObject* item = Item(c.tag);
        if (c.coin) item->AddComponent<CoinDrop>()->numberCoin = c.coin;
        const engine::WeakRef<engine::GameObject> touched = item;
        Played();
        Touch(hero, *item);
        // The item is gone by the time the handler returns, before a step has run; the sounds are
        // read only after one.
        EXPECT_FALSE(touched) << "picked up";
        EXPECT_EQ(GameManager::coinDrop, c.coin);
        EXPECT_EQ(GameManager::totalCoin, coins + c.coin);
        EXPECT_EQ(GameManager::gemDrop, c.gem);
        EXPECT_EQ(GameManager::totalGem, gems + c.gem);
        EXPECT_EQ(GameManager::medalDrop, c.medal);
        EXPECT_EQ(GameManager::totalMedal, medals + c.medal);
        EXPECT_EQ(hero.isDef, c.def);
        EXPECT_EQ(hero.effDef->activeSelf(), c.def);
        EXPECT_EQ(GameManager::isDmg, c.dmg);
        EXPECT_EQ(hero.effAtk->activeSelf(), c.dmg);
        stage.Step();
        EXPECT_EQ(Played(), std::vector<std::string>{c.sound});
        // Both texts are looked for in each case, so a gem showing the coin's text would fail. The
        // names are compared as strings because == on two char pointers compares addresses.
        for (const char* text : {content::kCoinText, content::kGemText})
            EXPECT_EQ(CountObjects(text), c.text && std::string(c.text) == text ? 1 : 0) << text;
        if (c.coin) {
            for (const auto& go : engine::World::Current().objects()) {
                if (go->alive() && go->name() == content::kCoinText) {
                    EXPECT_EQ(go->GetComponent<TextmeshBlood>()->blood, c.coin);
                }
            }
        }
    }
}

// A coin with no CoinDrop has no value to give, so it stays where it is, adds nothing and leaves a
// line in the log.
TEST(HeroPickups, AnythingElseIsLeftAloneAndACoinWithoutAValueIsLogged) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    for (const char* tag : {"Enemy", "Platform", "Untagged", "Shield"}) {
        SCOPED_TRACE(tag);
        engine::GameObject* item = Item(tag);
        const engine::WeakRef<engine::GameObject> touched = item;
        Touch(hero, *item);
        stage.Step();
        EXPECT_TRUE(touched);
    }
    engine::Log::StartCapture();
    engine::GameObject* fake = Item("Coin");
    const engine::WeakRef<engine::GameObject> touched = fake;
    Touch(hero, *fake);
    engine::Log::StopCapture();
    EXPECT_TRUE(touched);
    EXPECT_EQ(GameManager::coinDrop, 0);
    EXPECT_TRUE(engine::Log::CapturedContains("carries none"));
}

// Dmg lasts 8 s and Def 10 s, each on its own timer. The second Def comes at 9 s and moves the end
// from 10 s to 19 s: on at 18.9 s, off at 19.1 s.
TEST(HeroPickups, ABuffLastsFromItsLatestPickupAndTheTwoRunApart) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Touch(hero, *Item("Def"));
    Touch(hero, *Item("Dmg"));
    stage.StepSeconds(7.9f);
    EXPECT_TRUE(GameManager::isDmg);
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(GameManager::isDmg) << "8 s";
    EXPECT_FALSE(hero.effAtk->activeSelf());
    EXPECT_TRUE(hero.isDef);
    stage.StepSeconds(0.9f); // 9 s
    Touch(hero, *Item("Def"));
    stage.StepSeconds(9.9f);
    EXPECT_TRUE(hero.isDef) << "10 s from the second pickup";
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(hero.isDef);
    EXPECT_FALSE(hero.effDef->activeSelf());
}

// A potion is spent and the health filled only when totalHP is above 0 and the hero lives. A
// refusal leaves the health, the bar, isCrazy and the potion count as they were.
TEST(HeroPotion, APotionHealsFullyOnlyWithOneLeftAndTheHeroAlive) {
    struct Case {
        const char* name;
        int potions;
        bool dead;
        bool drinks;
    };
    const Case cases[] = {
        {"two potions", 2, false, true},
        {"none left", 0, false, false},
        {"dead", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        GameManager::totalHP = c.potions;
        hero.isDeath = c.dead;
        // A tenth of the maximum puts the bar at 0.1 - 1 = -0.9, as set on the next line, so both
        // a refill and a refusal are visible.
        hero.HealthMaxPlayer = hero.currentHealth / 10.f;
        hero.clipHealth->SetClipRect(-0.9f, 0.f, 1.f, 1.f);
        GameManager::isCrazy = true;
        Played();
        hero.OnclickBuffHealth();
        stage.Step();
        EXPECT_EQ(Played(), std::vector<std::string>{"buttonAll"}) << "the button sounds whatever happens";
        EXPECT_EQ(GameManager::totalHP, c.drinks ? c.potions - 1 : c.potions);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, c.drinks ? hero.currentHealth : hero.currentHealth / 10.f);
        EXPECT_FLOAT_EQ(Bar(hero).x, c.drinks ? 0.f : -0.9f);
        EXPECT_EQ(GameManager::isCrazy, !c.drinks);
        EXPECT_EQ(CountObjects("EffHp"), c.drinks ? 1 : 0);
        // After a refusal there is no effect in the world, so the checks below would have no
        // object to read from.
        if (!c.drinks) continue;
        EXPECT_EQ(hero.textmeshHP->text(), std::to_string(c.potions - 1));
        engine::GameObject* eff = engine::GameObject::Find("EffHp");
        EXPECT_EQ(eff->transform().parent(), nullptr) << "left where it was drunk";
        EXPECT_NEAR(eff->transform().position().y, hero.transform()->position().y - 0.4f, 1e-4f);
        stage.StepSeconds(0.55f);
        EXPECT_EQ(CountObjects("EffHp"), 0);
    }
}

// The sum is capped at currentHealth: 900 + 500 gives 1000. isCrazy ends once health reaches a
// fifth of it, the fifth included: 150 of 1000 keeps it, 200 ends it. A dead hero gets nothing,
// and isCrazy stays.
TEST(HeroPotion, AHealByAnAmountStopsAtTheMaximumAndEndsBattleTranceAtAFifth) {
    struct Case {
        const char* name;
        float health, heal;
        bool dead;
        float after, barX;
        bool crazy;
    };
    const Case cases[] = {
        {"partial", 500.f, 200.f, false, 700.f, -0.3f, false},
        {"past the maximum", 900.f, 500.f, false, 1000.f, 0.f, false},
        {"still below a fifth", 100.f, 50.f, false, 150.f, -0.85f, true},
        {"up to a fifth", 100.f, 100.f, false, 200.f, -0.8f, false},
        {"dead", 100.f, 500.f, true, 100.f, -0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        hero.currentHealth = 1000.f;
        hero.HealthMaxPlayer = c.health;
        hero.clipHealth->SetClipRect(c.health / 1000.f - 1.f, 0.f, 1.f, 1.f);
        hero.isDeath = c.dead;
        GameManager::isCrazy = true;
        hero.buffHP(c.heal);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, c.after);
        EXPECT_NEAR(Bar(hero).x, c.barX, 1e-5f);
        EXPECT_EQ(GameManager::isCrazy, c.crazy);
    }
}

} // namespace
