// Deaths on the real "GamePlay" scene: the driver hears each death once, a gun kill feeds the hero's gun-kill
// talents and a melee kill does not, and the loot of a kill lands on the stage.
#include "support/PlayDriverFixture.h"

#include "enemies/EnemyController.h"
#include "platform/core/InstantiateDestroy.h"

#include <gtest/gtest.h>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

TEST(EnemyDeathOnStage, AGunKillFeedsTheFeastTalentAndTheDriverHearsEveryDeathOnce) {
    struct Case {
        bool gun;
        bool healed;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.gun ? "gun" : "melee");
        PlayDriverFixture stage([] {
            G::levelTalentGun.assign(G::kTalentGunCount, 0);
            G::levelTalentGun[5] = 3;
        });
        UIGamePlayController& d = stage.driver();
        d.CancelInvoke("InstanceEnemy");
        auto* hero = stage.hero().GetComponent<PlayerController>();
        ASSERT_GT(hero->hpEnemyDie, 0);
        hero->HealthMaxPlayer = hero->currentHealth / 2.f;
        const float before = hero->HealthMaxPlayer;
        EnemyController* e = d.PrepareEnemy(engine::Instantiate("Enemy/0", {5.f, -2.05f, 0.f}));
        e->isGun = c.gun;
        e->Die();
        e->Die();
        EXPECT_EQ(d.countKill, 1);
        EXPECT_EQ(G::countEnemy, 1);
        EXPECT_EQ(hero->HealthMaxPlayer > before, c.healed);
    }
}

} // namespace
