// The hero's death on the real stage: enemy shots bring its health to nothing, the run is lost once through the
// play-scene driver and the lose dialog opens, whether or not something else has lost the run already, and
// whatever hits the fallen hero after.
#include "combat/BulletController.h"
#include "content/templates/ProjectileTemplates.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace damage_testing;

void ShootAt(PlayerController& hero, int damage) {
    const float x = hero.transform()->position().x;
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(10), {x - 2.f, -1.25f, 0.f});
    go->GetComponent<engine::Rigidbody2D>()->AddForce({550.f, 0.f});
    go->GetComponent<BulletController>()->damageBullet = damage;
}

TEST(HeroDamageDeath, ShotsKillTheHeroTheRunIsLostOnceAndTheLoseDialogOpens) {
    struct Case {
        const char* name;
        bool otherCauseFirst;
    };
    for (const Case c : {Case{"the hero's death alone", false}, Case{"another cause just before", true}}) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        UIGamePlayController* driver = Driver(hero);
        ASSERT_NE(driver, nullptr);
        Steady(hero, 700.f);
        const int losses = GameManager::progressMission[6];

        ShootAt(hero, 500);
        ASSERT_TRUE(stage.StepUntil([&] { return hero.HealthMaxPlayer < 700.f; }, 60));
        EXPECT_FALSE(hero.isDeath);
        EXPECT_FALSE(driver->checkLose);

        if (c.otherCauseFirst) driver->Lose();
        ShootAt(hero, 500);
        ASSERT_TRUE(stage.StepUntil([&] { return hero.isDeath; }, 60));
        EXPECT_TRUE(driver->checkLose);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
        EXPECT_EQ(stage.Animation(), "fall");

        ShootAt(hero, 500);
        stage.StepSeconds(6.f); // past the 2 s of slowed game time before the dialog
        EXPECT_EQ(CountObjects("SystemLose"), 1);
        EXPECT_EQ(GameManager::progressMission[6], losses + 1) << "one loss counted";
        EXPECT_TRUE(hero.isDeath);
    }
}

} // namespace
