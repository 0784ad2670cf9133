// The kinds and their rules as the templates and the wave table see them: every kind that names
// something has a template, each template is tagged, dressed and hung as its kind's rules say, and the
// wave table accepts exactly the kinds a wave may send.
#include "enemies/EnemyKind.h"
#include "content/templates/EnemyTemplates.h"
#include "enemies/EnemyEquipmentClothes.h"
#include "platform/core/Resources.h"
#include "state/GameManagerTables.h"
#include "support/EnemyFixture.h"

#include <gtest/gtest.h>

namespace {

using enemy_testing::EnemyFixture;

TEST(EnemyKind, EveryKindThatNamesSomethingHasATemplateAndNoOtherDoes) {
    EnemyFixture stage;
    std::vector<int> expected;
    for (int kind = -1; kind <= EnemyKind::kCount; ++kind) {
        const bool named = EnemyKind::IsKnown(kind) && !EnemyKind::IsUnused(kind);
        EXPECT_EQ(engine::Resources::Exists("Enemy/" + std::to_string(kind)), named) << kind;
        if (named) expected.push_back(kind);
    }
    EXPECT_EQ(content::EnemyKinds(), expected);
}

TEST(EnemyKind, EachTemplateIsTaggedDressedAndHungAsItsKindSays) {
    EnemyFixture stage;
    for (int kind : content::EnemyKinds()) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EnemyController& e = stage.Spawn(kind, 0.f);
        EXPECT_EQ(e.typeOfEnemy, kind);
        EXPECT_EQ(e.gameObject()->CompareTag("EnemyShield"), EnemyKind::CarriesShield(kind));
        EXPECT_EQ(e.GetComponent<EnemyEquipmentClothes>() == nullptr, EnemyKind::IsBare(kind));
        EXPECT_EQ(e.rigi->gravityScale() == 0.f, EnemyKind::Floats(kind));
        EXPECT_EQ(e.transform()->localScale().x < 0.f, EnemyKind::Mirrored(kind));
    }
}

TEST(EnemyKind, TheWaveTableTakesExactlyTheKindsAWaveMaySend) {
    for (int kind = -2; kind <= EnemyKind::kCount + 2; ++kind)
        EXPECT_EQ(GameManagerTables::IsWaveKind(kind), EnemyKind::ComesInWaves(kind)) << kind;
}

TEST(EnemyKind, TheBossRangesMeetWithoutGap) {
    for (int kind = -1; kind <= EnemyKind::kCount; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const int roles = EnemyKind::IsOrdinary(kind) + EnemyKind::IsUnused(kind) + EnemyKind::IsBoss(kind);
        EXPECT_EQ(roles, EnemyKind::IsKnown(kind) ? 1 : 0);
        EXPECT_TRUE(!EnemyKind::HasOwnClass(kind) || EnemyKind::IsBoss(kind));
    }
    EXPECT_TRUE(EnemyKind::HasOwnClass(EnemyKind::kBoss45));
    EXPECT_FALSE(EnemyKind::HasOwnClass(EnemyKind::kBossKorvath));
}

} // namespace
