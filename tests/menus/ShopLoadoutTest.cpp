// The loadout summary of the shop against the hero in play, as outside tools see them: for each saved loadout the
// `loadout` report of the open shop (weapon tab and gun tab) and the `hero` report of stage 1 on the same save, just
// after the hero has been set up.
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

using G = GameManager;
using testing_support::RunKorvath;

void SaveLoadout(const std::string& dir, const std::function<void()>& loadout) {
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(world.Boot());
    G::Tutorial = 5;
    G::countDaily = 14; // the calendar is finished: nothing pops up over the map
    G::levelPet[2] = 1;
    loadout();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

nlohmann::json Report(const std::string& dir, const std::string& args, const char* key) {
    const auto r = RunKorvath("--headless --data-dir " + dir + " " + args + " --report -");
    EXPECT_EQ(r.exitCode, 0) << args;
    const auto json = nlohmann::json::parse(r.out, nullptr, false);
    return json.is_object() && json.contains(key) ? json[key] : nlohmann::json();
}

struct Loadout {
    const char* name;
    std::function<void()> set;
};

TEST(ShopLoadout, TheSummaryShowsWhatTheHeroFightsWith) {
    const Loadout loadouts[] = {
        {"new game", [] {}},
        {"weapon 5 at 10 with pet 3",
         [] {
             G::levelWeapon[5] = 10;
             G::idWp = 5;
             G::levelPet[3] = 1;
             G::idPet = 3;
         }},
        {"skin 14 at 3",
         [] {
             G::levelSkin[14] = 3;
             G::idSkin = 14;
         }},
        {"skin 0 at 4",
         [] {
             G::levelSkin[0] = 4;
             G::idSkin = 0;
         }},
        {"skin 2 with pet 1",
         [] {
             G::levelSkin[2] = 1;
             G::idSkin = 2;
             G::levelPet[1] = 1;
             G::idPet = 1;
         }},
        {"gun 3",
         [] {
             G::levelGun[3] = 1;
             G::idGun = 3;
         }},
        {"Fury and Scars learnt",
         [] {
             G::levelTalentWp[0] = 2;
             G::levelTalentDef[3] = 2;
             G::levelPlayer = 7;
         }},
    };
    for (const Loadout& l : loadouts) {
        SCOPED_TRACE(l.name);
        testing_support::TempDir dir;
        SaveLoadout(dir.str(), l.set);
        const auto weapon = Report(dir.str(), "--scene Shop --press btnShop --frames 90", "loadout");
        const auto gun = Report(dir.str(), "--scene Shop --press btnShop --press Tab1 --frames 120", "loadout");
        // The hero a few frames into stage 1, once its loading screen is through.
        const auto hero = Report(dir.str(), "--stage 0 --frames 180", "hero");
        ASSERT_TRUE(weapon.is_object() && gun.is_object() && hero.is_object());
        EXPECT_EQ(weapon["tab"], 0);
        EXPECT_EQ(gun["tab"], 1);
        EXPECT_EQ(std::stoi(weapon["damage"].get<std::string>()), hero["damagePlayerWp"].get<int>());
        // The summary shows gun 3's table damage; the fight triples it.
        const int gunFactor = hero["idGun"] == 3 ? 3 : 1;
        EXPECT_EQ(std::stoi(gun["damage"].get<std::string>()) * gunFactor, hero["damagePlayerGun"].get<int>());
        for (const auto* shown : {&weapon, &gun}) {
            EXPECT_FLOAT_EQ(std::stof((*shown)["hp"].get<std::string>()), hero["currentHealth"].get<float>());
            EXPECT_EQ((*shown)["dodge"], std::to_string(hero["dodge"].get<int>()) + "%");
        }
        if (hero["idWp"] == 0)
            EXPECT_EQ(weapon["last"], "None");
        else
            EXPECT_EQ(weapon["last"], std::to_string(hero["maxEff"].get<int>()) + "%");
        EXPECT_EQ(gun["last"], std::to_string(hero["maxBulletGun"].get<int>()));
    }
}

TEST(ShopLoadout, TheSummaryAndTheHeroReadOneRule) {
    testing_support::TempDir dir;
    SaveLoadout(dir.str(), [] {
        G::levelWeapon[3] = 10;
        G::idWp = 3;
        G::levelGun[5] = 4;
        G::idGun = 5;
        G::levelSkin[14] = 10;
        G::idSkin = 14;
        G::levelPet[3] = 1;
        G::idPet = 3;
        G::levelTalentWp[0] = 5; // Fury
        G::levelZodiac[1] = 4;
        G::idZodiac = 1;
    });
    const auto weapon = Report(dir.str(), "--scene Shop --press btnShop --frames 90", "loadout");
    const auto gun = Report(dir.str(), "--scene Shop --press btnShop --press Tab1 --frames 120", "loadout");
    const auto hero = Report(dir.str(), "--stage 0 --frames 180", "hero");
    ASSERT_TRUE(weapon.is_object() && gun.is_object() && hero.is_object() && hero["loadout"].is_object());
    const auto& stats = hero["loadout"];
    // Whole figures and those with a fraction, as the summary shows them ("25%", "1.3").
    const auto whole = [](const nlohmann::json& shown, const char* key) {
        return std::stoi(shown[key].get<std::string>());
    };
    const auto real = [](const nlohmann::json& shown, const char* key) {
        return std::stof(shown[key].get<std::string>());
    };
    ASSERT_EQ(hero["idWp"], 3);
    ASSERT_EQ(hero["idGun"], 5);

    // The six figures of each tab are the hero's loadout stats.
    EXPECT_EQ(whole(weapon, "damage"), stats["damageWp"].get<int>());
    EXPECT_EQ(whole(weapon, "crit"), stats["critWp"].get<int>());
    EXPECT_FLOAT_EQ(real(weapon, "atkSpeed"), stats["atkSpeedWpShop"].get<float>());
    EXPECT_EQ(whole(weapon, "last"), stats["effChanceWp"].get<int>());
    EXPECT_EQ(whole(gun, "damage"), stats["damageGun"].get<int>());
    EXPECT_EQ(whole(gun, "crit"), stats["critGun"].get<int>());
    EXPECT_FLOAT_EQ(real(gun, "atkSpeed"), stats["atkSpeedGunShop"].get<float>());
    EXPECT_EQ(whole(gun, "last"), stats["numberBulletGun"].get<int>());
    for (const auto* shown : {&weapon, &gun}) {
        EXPECT_FLOAT_EQ(real(*shown, "hp"), stats["health"].get<float>());
        EXPECT_EQ(whole(*shown, "dodge"), stats["dodge"].get<int>());
    }
    // The pet's bonus is in both critical chances, the skin's dodge and the pet's damage in both damages.
    EXPECT_EQ(stats["percentCrit"], 10);
    EXPECT_EQ(stats["percentDmg"], 30);
    EXPECT_GT(stats["dodge"].get<int>(), 0);

    // And the hero fights with them.
    EXPECT_EQ(hero["damagePlayerWp"], stats["damageWp"]);
    EXPECT_EQ(hero["damagePlayerGun"], stats["damageGun"]);
    EXPECT_FLOAT_EQ(hero["currentHealth"].get<float>(), stats["health"].get<float>());
    EXPECT_EQ(hero["dodge"], stats["dodge"]);
    EXPECT_EQ(hero["maxEff"], stats["effChanceWp"]);
    EXPECT_EQ(hero["maxBulletGun"].get<int>(), stats["numberBulletGun"].get<int>());
    EXPECT_FLOAT_EQ(hero["atkSpeedWp"].get<float>(), stats["atkSpeedWp"].get<float>() / 100.f);
    EXPECT_FLOAT_EQ(hero["atkSpeedGun"].get<float>(), stats["atkSpeedGun"].get<float>() / 100.f);
    EXPECT_EQ(hero["percentDmg"], stats["percentDmg"]);
    // The Shield sign at level 4 is carried with its power and time.
    EXPECT_GT(stats["signPower"].get<float>(), 0.f);
    EXPECT_GT(stats["signTime"].get<float>(), 0.f);
}

TEST(ShopLoadout, ANewGameShowsItsStarterFigures) {
    testing_support::TempDir dir;
    SaveLoadout(dir.str(), [] {});
    const auto weapon = Report(dir.str(), "--scene Shop --press btnShop --frames 90", "loadout");
    const auto gun = Report(dir.str(), "--scene Shop --press btnShop --press Tab1 --frames 120", "loadout");
    EXPECT_EQ(weapon["damage"], "186");
    EXPECT_EQ(gun["damage"], "177");
    EXPECT_EQ(weapon["hp"], "2500");
    EXPECT_EQ(weapon["dodge"], "0%");
    EXPECT_EQ(weapon["last"], "None");
    // Closed, the shop reports no loadout.
    EXPECT_TRUE(Report(dir.str(), "--scene Shop --frames 30", "loadout").is_null());
}

} // namespace
