// Every kind's template on the real play stage against the real hero: it lands on the stage's ground, finds
// the hero, closes in or keeps its distance, and attacks, with nothing logged as a fault; and the command
// line's single enemy comes where it should.
#include "headless/EnemyTestSpawner.h"
#include "support/PlayDriverFixture.h"

#include "content/templates/EnemyTemplates.h"
#include "enemies/EnemyController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

bool Attacking(const EnemyController& e) { return e.skeletonAnimationHead->AnimationName().rfind("attack", 0) == 0; }

TEST(EnemyOnStage, EveryKindLandsFindsTheHeroAndAttacks) {
    for (const int kind : content::EnemyKinds()) {
        SCOPED_TRACE(kind);
        PlayDriverFixture stage([] { G::stage = 12; });
        UIGamePlayController& d = stage.driver();
        const float heroX = stage.hero().transform().position().x;
        engine::Log::StartCapture();
        EnemyController* e = d.PrepareEnemy(engine::Instantiate(
            "Enemy/" + std::to_string(kind), {heroX + 5.f, UIGamePlayController::SpawnHeight(kind), 0.f}));
        ASSERT_NE(e, nullptr);
        bool attacked = false;
        for (int frame = 0; frame < 60 * 8 && !attacked; ++frame) {
            stage.Step();
            attacked = Attacking(*e);
        }
        engine::Log::StopCapture();
        EXPECT_TRUE(attacked);
        EXPECT_EQ(e->_target.get(), &stage.hero());
        const float y = e->transform()->position().y;
        if (kind == 13 || kind == 35)
            EXPECT_NEAR(y, UIGamePlayController::SpawnHeight(kind), 0.01f) << "it hovers";
        else
            EXPECT_NEAR(y, -2.15f, 0.05f) << "it stands on the ground";
        for (const auto& line : engine::Log::Captured())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST(EnemyOnStage, TheCommandLinesEnemyComesSixUnitsAheadOfTheHero) {
    PlayDriverFixture stage([] { ASSERT_TRUE(headless::SpawnEnemyForTest(4)); });
    ASSERT_EQ(G::AllEnemy.size(), 1u);
    const auto* e = G::AllEnemy.front()->GetComponent<EnemyController>();
    EXPECT_EQ(e->typeOfEnemy, 4);
    EXPECT_TRUE(e->started());
    EXPECT_NEAR(e->transform()->position().x, stage.hero().transform().position().x + 6.f, 0.1f);
    EXPECT_EQ(stage.driver().enemy.get(), e->gameObject());

    // The next run on the stage comes without it.
    engine::SceneManager::LoadSceneImmediate("GamePlay");
    stage.Step();
    EXPECT_TRUE(G::AllEnemy.empty());
}

TEST(EnemyOnStage, AKindWithoutATemplateIsRefused) {
    PlayDriverFixture stage;
    for (const int kind : {-1, 27, 47}) {
        engine::Log::StartCapture();
        EXPECT_FALSE(headless::SpawnEnemyForTest(kind)) << kind;
        engine::Log::StopCapture();
        EXPECT_TRUE(engine::Log::CapturedContains("no enemy of kind " + std::to_string(kind)));
    }
}

} // namespace
