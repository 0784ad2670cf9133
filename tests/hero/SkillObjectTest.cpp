// What the skills place in the world on the real play scene: where, how many, how far apart and how hard they hit,
// for both facings.
#include "hero/BulletController.h"
#include "hero/SkillStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hero_testing {
namespace {

struct Placed {
    float ahead; // from the hero, along its facing
    float scaleX;
    int type;
    int damage;
    bool isSkill;
};

// Presses skill button SKILL facing RIGHT and notes every projectile as it first appears, until the skill ends.
std::vector<Placed> PressAndWatch(SkillStage& stage, int skill, bool right) {
    stage.hero().isright = right;
    std::vector<engine::WeakRef<engine::GameObject>> seen;
    std::vector<Placed> placed;
    stage.Press(skill);
    for (int frame = 0; frame < 90; ++frame) {
        stage.Step();
        const float x = stage.hero().transform()->position().x;
        for (const auto& go : engine::World::Current().objects()) {
            if (!go->alive()) continue;
            const auto* shot = go->GetComponent<BulletController>();
            if (!shot) continue;
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.get() == go.get(); })) continue;
            seen.emplace_back(go.get());
            const float dx = go->transform().position().x - x;
            placed.push_back(
                {right ? dx : -dx, go->transform().localScale().x, shot->type, shot->damageBullet, shot->isSkill});
        }
    }
    return placed;
}

TEST(SkillObjects, RowsOfSkillProjectilesLineUpAheadOfTheHero) {
    struct Case {
        int weapon, skill, count;
        float first;
        bool mirrored;
    };
    for (const Case c : {Case{6, 0, 4, 1.5f, false}, Case{3, 1, 7, 0.5f, true}}) {
        for (const bool right : {true, false}) {
            SkillStage stage(c.weapon);
            const int d = stage.hero().damagePlayerWp;
            const auto placed = PressAndWatch(stage, c.skill, right);
            ASSERT_EQ(static_cast<int>(placed.size()), c.count) << c.weapon << (right ? " right" : " left");
            for (int i = 0; i < c.count; ++i) {
                const Placed& p = placed[static_cast<std::size_t>(i)];
                // The hero stands still during the skill, so the offsets hold to a step's drift.
                EXPECT_NEAR(p.ahead, c.first + 0.7f * static_cast<float>(i), 0.15f) << c.weapon << " #" << i;
                EXPECT_EQ(p.type, 7);
                EXPECT_TRUE(p.isSkill);
                EXPECT_EQ(p.damage, 3 * d / 2);
                EXPECT_LT(p.scaleX, c.mirrored && !right ? 0.f : 1e9f);
                EXPECT_GT(p.scaleX, c.mirrored && !right ? -1e9f : 0.f);
            }
        }
    }
}

TEST(SkillObjects, TheBladeStepsThreeAheadAndStopsAtTheEdge) {
    constexpr int kBlade = 9;
    for (const bool right : {true, false}) {
        SkillStage stage(kBlade);
        PlayerController& hero = stage.hero();
        const float from = right ? 16.f : -10.f;
        hero.transform()->SetPosition({from, hero.transform()->position().y, 0.f});
        hero.isright = right;
        stage.Press(0);
        ASSERT_TRUE(stage.StepUntil([&] { return !hero.isSkill1; }, 120));
        EXPECT_NEAR(hero.transform()->position().x, right ? 18.f : -12.f, 0.05f);
    }
}

} // namespace
} // namespace hero_testing
