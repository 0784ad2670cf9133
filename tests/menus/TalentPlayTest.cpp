// Talents and signs bought in the menus as outside tools drive the game, and what they change in play.
#include "support/MenuFixture.h"
#include "support/TalentFixture.h"

#include "enemies/EnemyController.h"
#include "hero/PlayerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/PrefsStore.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using testing_support::RunKorvath;
using G = GameManager;

// A save in DIR with the tutorial done and STATE written over the fresh game.
void SaveWith(const std::string& dir, const std::function<void()>& state) {
    // The scenario works on the given folder, so a later run of the program with the same folder
    // finds this save.
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(world.Boot());
    // Set before the caller's state, so that state could still choose another tutorial stage.
    G::Tutorial = 5;
    state();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

// Runs the program and parses what it prints. With exceptions switched off, output that is not
// JSON gives a discarded value instead of ending the test with a throw. The exit code uses EXPECT,
// as ASSERT cannot be used in a function that returns a value.
nlohmann::json Korvath(const std::string& args) {
    const auto r = RunKorvath(args);
    EXPECT_EQ(r.exitCode, 0) << args;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// Three runs of the program share one folder: the first reads the state, the second learns a
// talent through the buttons, and the third only loads. What the third reports can have come only
// from the save.
TEST(TalentPress, ALevelLearntThroughTheMenusIsPaidSavedAndLoadedAgain) {
    testing_support::TempDir dir;
    const int coins = testing_support::FreshSaveWithTutorialDone(dir.str());
    // The calendar is finished: nothing pops up over the map.
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("countDaily", 14));
    // The program runs as a process of its own and sees only what is written out, so the setting
    // is saved before the first run.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    const std::string menu = "--headless --data-dir " + dir.str() + " --scene Shop";
    const auto before = Korvath(menu + " --frames 2 --report -");
    const int points = before["state"]["totalPoint"].get<int>();
    // Without a point the talent could not be learnt, and the later failures would hide the cause.
    ASSERT_GE(points, 1);
    const auto after =
        Korvath(menu + " --press btnTalent --press TalentWp0 --press btnUpgrade --press btnClose --press btnBack"
                       " --frames 600 --report -");
    // The report names the presses that were made; comparing the whole list shows that none of the
    // five was left out.
    EXPECT_EQ(after["pressed"], (nlohmann::json{"btnTalent", "TalentWp0", "btnUpgrade", "btnClose", "btnBack"}));
    EXPECT_EQ(after["state"]["levelTalentWp"][0], 1);
    // The first level of weapon talent 0 costs 4200 coins and one point.
    EXPECT_EQ(after["state"]["totalCoin"], coins - 4200);
    EXPECT_EQ(after["state"]["totalPoint"], points - 1);
    const auto again = Korvath(menu + " --frames 2 --report -");
    EXPECT_EQ(again["state"]["levelTalentWp"][0], 1);
    EXPECT_EQ(again["state"]["totalCoin"], coins - 4200);
    EXPECT_EQ(again["state"]["totalPoint"], points - 1);
}

// Each case writes a save, plays 200 frames of stage 0 from it and reads one field of the hero
// from the report.
TEST(TalentPlay, LearntTalentsAndTheChosenSignChangeTheHero) {
    struct Case {
        const char* name;
        std::function<void()> state;
        const char* field;
        double value;
    };
    // The two rows without a talent give the base for the rows after them: Fury 5 raises the
    // weapon damage from 186 to 192, and Pierce 5 the gun damage from 177 to 182.
    const Case cases[] = {
        {"no talent", [] {}, "damagePlayerWp", 186},
        {"Fury 5", [] { G::levelTalentWp[0] = 5; }, "damagePlayerWp", 192},
        {"no talent", [] {}, "damagePlayerGun", 177},
        {"Pierce 5", [] { G::levelTalentGun[0] = 5; }, "damagePlayerGun", 182},
        {"Scars 1", [] { G::levelTalentDef[3] = 1; }, "currentHealth", 2550},
        {"Insight 1", [] { G::levelTalentGun[2] = 1; }, "cdGun", 1.455},
        {"Explorer 1", [] { G::levelTalentDef[2] = 1; }, "speed", 4.08},
        {"Feast 5", [] { G::levelTalentGun[5] = 5; }, "hpEnemyDie", 12},
        {"Recovery 1", [] { G::levelTalentDef[1] = 1; }, "cdHP", 2},
        {"Lion at level 3",
         [] {
             // A sign needs both values: its level and its number as the chosen one.
             G::levelZodiac[0] = 3;
             G::idZodiac = 0;
         },
         "timeS", 6},
        {"Power at level 5",
         [] {
             G::levelZodiac[3] = 5;
             G::idZodiac = 3;
         },
         "timeS", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        SaveWith(dir.str(), c.state);
        const auto json = Korvath("--headless --data-dir " + dir.str() + " --stage 0 --frames 200 --report -");
        // Asserted first, so a report without a hero stops the case here instead of failing on the
        // lookup below.
        ASSERT_TRUE(json.contains("hero"));
        // Compared with a margin, as values such as 1.455 and 4.08 have no exact binary form.
        EXPECT_NEAR(json["hero"][c.field].get<double>(), c.value, 1e-3) << c.field;
    }
}

// Fresh Blood learnt in the popup, then the first melee hit on an enemy in play.
TEST(TalentPlay, ANodeLearntInThePopupRaisesTheFirstMeleeHit) {
    menus_test::MenuFixture menu([] {
        menus_test::Rich();
        // Nodes 0 and 1 are given a level beforehand, so that the popup has only node 5 to teach.
        G::levelTalentWp[0] = G::levelTalentWp[1] = 1;
    });
    ASSERT_TRUE(menu.booted);
    for (const char* name : {"btnTalent", "TalentWp5", "btnUpgrade", "btnClose", "btnBack"})
        ASSERT_TRUE(menu.Press(name)) << name;
    ASSERT_EQ(G::levelTalentWp[5], 1);
    engine::SceneManager::LoadScene("GamePlay");
    // The scene does not have to be there at once, so up to 600 frames may pass before the test
    // gives up.
    ASSERT_TRUE(menu.world.StepUntil([] { return menus_test::In("GamePlay"); }, 600));
    menu.world.Step(5);
    engine::GameObject* go = engine::Instantiate("Enemy/0", {6.f, -2.05f, 0.f});
    ASSERT_NE(go, nullptr);
    auto* enemy = go->GetComponent<EnemyController>();
    // The enemy is made by hand, so it is also entered by hand in the game's list of enemies.
    G::AllEnemy.emplace_back(go);
    // The start-up of the enemy is asked for before its fields are overwritten, so the values
    // below are the ones the hits work on.
    enemy->EnsureStarted();
    // A million health keeps the enemy alive through both hits, and the loss is not cut short at
    // zero.
    enemy->HealthMaxEnemy = enemy->currentHealthMax = 1'000'000.f;
    enemy->isShield = enemy->isInstance = false;
    // Measures one hit as the health lost. The random numbers are started from the same seed each
    // time, so the two hits draw alike and differ only by the talent.
    const auto loss = [&] {
        const float before = enemy->HealthMaxEnemy;
        engine::Random::InitState(3);
        enemy->Hit_Player(1000, 10, false, false);
        return before - enemy->HealthMaxEnemy;
    };
    // The two values are worked out in the order they are written, so first really is the first
    // hit on this enemy.
    const float first = loss(), second = loss();
    EXPECT_FLOAT_EQ(first, second * 1.5f) << "Fresh Blood 1 adds 50 % to the first hit only";
}

// Sign 1 is owned in both runs. The button must come from the choice, not from owning a sign.
TEST(TalentPlay, TheSpecialButtonComesWithAChosenSign) {
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "sign 1 chosen in the window" : "no sign chosen");
        menus_test::MenuFixture menu([] {
            menus_test::Rich();
            G::idZodiac = -1;
            G::levelZodiac = {0, 4, 0, 0};
        });
        ASSERT_TRUE(menu.booted);
        if (choose) {
            // The signs are on the window's second tab, so Tab1 has to come before the sign
            // itself.
            for (const char* name : {"btnTalent", "Tab1", "Zodiac1", "btnBack"})
                ASSERT_TRUE(menu.Press(name)) << name;
        }
        EXPECT_EQ(G::idZodiac, choose ? 1 : -1);
        engine::SceneManager::LoadScene("GamePlay");
        ASSERT_TRUE(menu.world.StepUntil([] { return menus_test::In("GamePlay"); }, 600));
        menu.world.Step(5);
        auto* driver = engine::FindObjectOfType<UIGamePlayController>();
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->BtnSpecial);
        EXPECT_EQ(driver->BtnSpecial->activeSelf(), choose);
    }
}

// The sign chosen in the window, at the level bought there, is the power the special releases at a full gauge.
TEST(TalentPlay, TheSpecialRunsTheChosenSignAtItsLevel) {
    menus_test::MenuFixture menu([] {
        menus_test::Rich();
        G::idZodiac = -1;
        G::levelZodiac = {0, 3, 0, 0};
        G::ExpSpecial = 50;
    });
    ASSERT_TRUE(menu.booted);
    // The upgrade comes first and raises sign 1 from 3 to 4. An upgrade does not choose the sign,
    // so Zodiac1 is pressed as well.
    for (const char* name : {"btnTalent", "Tab1", "ZodiacUpgrade1", "Zodiac1", "btnBack"})
        ASSERT_TRUE(menu.Press(name)) << name;
    ASSERT_EQ(G::levelZodiac[1], 4);
    engine::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(menu.world.StepUntil([] { return menus_test::In("GamePlay"); }, 600));
    menu.world.Step(5);
    auto* hero = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(menu.Press("BtnSpecial"));
    EXPECT_TRUE(hero->isShield);
    // The shield is 15 % of the current health, cut down to a whole number: 2550 health would give
    // 382.5 and so a shield of 382.
    EXPECT_FLOAT_EQ(hero->healthShield, static_cast<float>(static_cast<int>(hero->currentHealth * 15.f / 100.f)));
    // Nothing comes near the hero while the shield lasts: its 9 s of game time are the sign's, not a hit's.
    const float since = engine::Time::time;
    // Makes the stop condition for a moment counted from the press. The inner lambda copies
    // seconds, because that parameter is gone once this one has returned.
    const auto at = [&](float seconds) {
        return [&, seconds] {
            // The condition is tested again and again while the world runs, so enemies that turn
            // up later are removed too. Entries that are already empty are skipped.
            for (const auto& enemy : G::AllEnemy)
                if (enemy) engine::Destroy(enemy.get());
            return engine::Time::time - since >= seconds;
        };
    };
    // The two moments lie 0.2 s on either side of the 9 s. The frame limit of 60 * 30 only keeps a
    // clock that stands still from running the test forever.
    ASSERT_TRUE(menu.world.StepUntil(at(8.8f), 60 * 30));
    EXPECT_TRUE(hero->isShield);
    ASSERT_TRUE(menu.world.StepUntil(at(9.2f), 60 * 30));
    EXPECT_FALSE(hero->isShield);
}

} // namespace
