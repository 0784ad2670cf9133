// The driver's counters on the real "GamePlay" scene: experience per kill by stage, pet and the experience
// talent, the bar and the level-up it leads to, the zodiac gauge that arms the special button, and the
// arena's kill-streak notice.
#include "support/PlayDriverFixture.h"

#include "enemies/EnemyController.h"
#include "hero/ComboNoti.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

// One enemy of the run dies: the spawner's handler hears it as from the enemy's death sequence.
void Kill(UIGamePlayController& d) {
    // Each call makes a new enemy and raises its event directly, so no hit has to land first. A
    // failed ASSERT leaves this helper but not the test that called it.
    EnemyController* e = d.PrepareEnemy(engine::Instantiate("Enemy/0", {8.f, -2.05f, 0.f}));
    ASSERT_NE(e, nullptr);
    e->EnemyKilled.Invoke(*e);
}

TEST(HudCounters, ExperiencePerKillFollowsStagePetAndTheExperienceTalent) {
    // Pet 0 adds a fifth, so stage 159 goes from 3985 to 4782. Talent level 5 then adds 25 %,
    // which makes 5977.5 and is cut to 5977. Pet 2 adds nothing: 10 with 15 % on top is 11.5, cut
    // to 11.
    struct Case {
        int stage, pet, talent7, exp;
    };
    // Talent 7 adds 5, 10, 15, 20 or 25 % of what stage and pet give, the fraction dropped.
    for (const Case c : {Case{0, -1, 0, 10}, Case{0, 0, 0, 12}, Case{0, 2, 3, 11}, Case{37, 1, 0, 935},
                         Case{159, -1, 0, 3985}, Case{159, 0, 0, 4782}, Case{159, 0, 5, 5977}, Case{165, 0, 0, 2436},
                         Case{176, -1, 0, 2162}, Case{176, 3, 1, 2270}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " pet " << c.pet << " talent " << c.talent7);
        // The loadout is handed to the fixture, so every case gets a scene of its own that starts
        // from these values.
        PlayDriverFixture stage([&] {
            G::stage = c.stage;
            G::idPet = c.pet;
            G::levelTalentDef[7] = c.talent7;
            G::levelPlayer = 1;
            G::Exp = 0;
        });
        UIGamePlayController& d = stage.driver();
        EXPECT_EQ(d.ExpS, c.exp);
        Kill(d);
        // A kill worth at least the first level's need levels the hero up and drops the surplus,
        // so the experience reads 0 again.
        EXPECT_EQ(G::Exp, c.exp < G::ExpMaxlevelPlayer[0] ? c.exp : 0);
    }
}

TEST(HudCounters, TheBarStartsWhereTheSavedExperienceIs) {
    struct Case {
        int level, exp;
        float y;
    };
    // The table is indexed by level minus one, so entry 4 is the need at level 5. The clip's y
    // runs from -1 for an empty bar to 0 for a full one; at level 120 the bar is full whatever
    // experience is saved.
    const float need5 = static_cast<float>(G::ExpMaxlevelPlayer[4]);
    for (const Case c :
         {Case{1, 0, -1.f}, Case{5, G::ExpMaxlevelPlayer[4] / 2, -1.f + (G::ExpMaxlevelPlayer[4] / 2) / need5},
          Case{120, 777, 0.f}}) {
        SCOPED_TRACE(c.level);
        PlayDriverFixture stage([&] {
            G::levelPlayer = c.level;
            G::Exp = c.exp;
        });
        EXPECT_NEAR(stage.driver().clipExp->clipRect().y, c.y, 1e-5f);
    }
}

TEST(HudCounters, TheLevelUpComesOnTheKillThatReachesTheNeedWithOnePointAndFullHealth) {
    PlayDriverFixture stage([] {
        G::levelPlayer = 3;
        G::Exp = 0;
    });
    UIGamePlayController& d = stage.driver();
    auto* hero = stage.hero().GetComponent<PlayerController>();
    const int need = G::ExpMaxlevelPlayer[2];
    // The division rounds up: a need of 100 at 30 a kill would take (100 + 29) / 30 = 4 kills, as
    // three give only 90.
    const int kills = (need + d.ExpS - 1) / d.ExpS;
    const int points = G::totalPoint;
    for (int i = 1; i < kills; ++i)
        Kill(d);
    EXPECT_EQ(G::levelPlayer, 3) << "one kill short of the need";
    EXPECT_EQ(G::Exp, (kills - 1) * d.ExpS);
    EXPECT_NEAR(d.clipExp->clipRect().y, -1.f + static_cast<float>(G::Exp) / static_cast<float>(need), 1e-4f);
    // Despite its name, HealthMaxPlayer is the health that is refilled, and currentHealth is the
    // value it returns to. It is lowered to 1 so that the refill can be seen.
    hero->HealthMaxPlayer = 1.f;
    Kill(d);
    EXPECT_EQ(G::levelPlayer, 4);
    EXPECT_EQ(G::Exp, 0) << "the surplus is dropped";
    EXPECT_EQ(G::totalPoint, points + 1);
    EXPECT_FLOAT_EQ(hero->HealthMaxPlayer, hero->currentHealth) << "a level-up refills health";
    EXPECT_FLOAT_EQ(d.clipExp->clipRect().y, -1.f);
    EXPECT_EQ(d.countKill, kills);
}

TEST(HudCounters, KillsFillTheGaugeToFiftyAndArmTheSpecialButton) {
    PlayDriverFixture stage([] {
        G::idZodiac = 1;
        G::ExpSpecial = 47;
    });
    UIGamePlayController& d = stage.driver();
    auto* box = d.BtnSpecial->GetComponent<engine::UiHitBox>();
    struct Step {
        int gauge;
        bool armed;
    };
    // From 47 the four kills give 48, 49, 50 and 50 again: the gauge stops at 50 and the button
    // stays armed. The clip's y follows as gauge / 50 - 1, so 48 gives -0.04 and 50 gives 0.
    for (const Step s : {Step{48, false}, Step{49, false}, Step{50, true}, Step{50, true}}) {
        Kill(d);
        SCOPED_TRACE(s.gauge);
        EXPECT_EQ(G::ExpSpecial, s.gauge);
        EXPECT_NEAR(d.clipSpecial->clipRect().y, static_cast<float>(s.gauge) / 50.f - 1.f, 1e-6f);
        EXPECT_EQ(box->enabled(), s.armed);
        EXPECT_EQ(d.particleButtonZodiac->gameObject()->activeSelf(), s.armed);
        const engine::Color expect = s.armed ? engine::Color::white() : engine::Color{0.4f, 0.4f, 0.4f, 1.f};
        const engine::Color colour = d.spriteZodiac->color();
        EXPECT_FLOAT_EQ(colour.r, expect.r);
        EXPECT_FLOAT_EQ(colour.g, expect.g);
        EXPECT_FLOAT_EQ(colour.b, expect.b);
        EXPECT_FLOAT_EQ(colour.a, expect.a);
    }
    // The colour is looked up by the sign's number, which is 1 in this loadout.
    EXPECT_FLOAT_EQ(d.particleButtonZodiac->color().g, d.mat[1].g) << "the glow takes the sign's colour";

    // The hero's special empties the gauge and runs: kills meanwhile leave it empty.
    G::ExpSpecial = 0;
    G::isZodiac = true;
    // The gauge was written directly, so the display has to be refreshed by hand.
    d.SetClipSpecial();
    Kill(d);
    EXPECT_EQ(G::ExpSpecial, 0);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(d.particleButtonZodiac->gameObject()->activeSelf());
}

// The gauge starts one short of full, so a kill that counted by mistake would show as 50.
TEST(HudCounters, WithoutASignKillsLeaveTheGaugeAlone) {
    PlayDriverFixture stage([] {
        G::idZodiac = -1;
        G::ExpSpecial = 49;
    });
    Kill(stage.driver());
    EXPECT_EQ(G::ExpSpecial, 49);
    EXPECT_FALSE(stage.driver().BtnSpecial->activeSelf());
}

TEST(HudCounters, OnlyTheArenaHasAComboNoticeAndItShowsFromTwoKills) {
    // This unnamed fixture is gone at the end of the statement, before the arena's scene is built.
    EXPECT_FALSE(PlayDriverFixture().driver()._arenaCombo);
    PlayDriverFixture arena([] { G::isArena = true; });
    UIGamePlayController& d = arena.driver();
    ASSERT_TRUE(d._arenaCombo);
    EXPECT_FALSE(d._arenaCombo->activeSelf());
    d.SetCombo(1);
    EXPECT_FALSE(d._arenaCombo->activeSelf());
    d.SetCombo(3);
    EXPECT_TRUE(d._arenaCombo->activeSelf());
    EXPECT_EQ(d._arenaCombo->GetComponent<ComboNoti>()->_icon->spriteName(), "Triple_kill");
}

} // namespace
