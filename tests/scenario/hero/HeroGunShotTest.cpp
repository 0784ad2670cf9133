// Every gun on the real play scene, player and gun level 1: its magazine, reload and damage, and what one press
// of the gun button hits in a line of standing enemies, how many bullets it takes and where its shots run out.
#include "support/GunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using hero_testing::CountObjects;
using hero_testing::GunFixture;
using hero_testing::Lost;

// An enemy at an offset from the hero and the hits one press deals it, each worth `part` times G.
struct Target {
    float offset;
    int hits;
    float part = 1.f;
    bool aloft = false; // above the hero, for the beams
};

struct GunCase {
    int gun;
    float bullets;
    float secondsPerBullet;
    int G;
    std::vector<Target> line;
    // Where the shots' lives run out, from the hero; none for the guns that fire no projectile.
    float endsMin = 0.f, endsMax = 0.f;
};

// clang-format off
const std::vector<GunCase> kGuns{
    {0,  30,  1.5f, 148,    {{3.f, 1}, {-2.f, 0}},                        8.5f, 8.5f},
    {1,  60,  1.2f, 252,    {{3.f, 1}, {-2.f, 0}},                        5.75f, 5.75f},
    {2,  10,  4.f,  700,    {{3.f, 7}, {-2.f, 0}},                        7.1f, 9.9f},
    {3,  6,   7.f,  4980,   {{2.f, 1}, {4.f, 1}, {6.f, 1}, {-2.f, 0}},    8.5f, 8.5f},
    {4,  20,  1.5f, 3400,   {{0.6f, 2, 0.5f, true}, {6.4f, 2, 0.5f}, {6.7f, 0}, {0.4f, 0, 1.f, true}, {-1.f, 0}}},
    {5,  60,  1.8f, 7100,   {{3.f, 1}, {-2.f, 0}},                        8.4f, 8.4f},
    {6,  30,  1.5f, 15600,  {{2.f, 1}, {4.f, 1}, {-2.f, 0}},              4.8f, 4.8f},
    {7,  100, 0.6f, 28900,  {{3.f, 1}, {-2.f, 0}},                        8.5f, 8.5f},
    {8,  60,  1.5f, 45600,  {{0.f, 1, 1.f, true}, {6.1f, 1}, {6.3f, 0}, {-1.f, 0}}},
    {9,  10,  3.5f, 78600,  {{6.7f, 1}, {6.9f, 0}, {-1.f, 0}}},
    {10, 200, 1.2f, 105100, {{3.f, 1}, {-2.f, 0}},                        8.8f, 8.8f},
};
// clang-format on

constexpr float kEndsSlack = 0.3f;

class HeroGunShot : public ::testing::TestWithParam<GunCase> {};

TEST_P(HeroGunShot, TheMagazineReloadAndDamageOfTheGun) {
    const GunCase& c = GetParam();
    GunFixture stage(c.gun);
    const PlayerController& hero = stage.hero();
    EXPECT_EQ(hero.maxBulletGun, c.bullets);
    EXPECT_EQ(hero.countBullet, static_cast<int>(c.bullets)) << "a full magazine at the start";
    EXPECT_FLOAT_EQ(hero.cdGun, c.secondsPerBullet);
    EXPECT_EQ(hero.damagePlayerGun, c.G);
}

TEST_P(HeroGunShot, OnePressHitsTheEnemiesItReachesAndTakesOneBullet) {
    const GunCase& c = GetParam();
    GunFixture stage(c.gun);
    PlayerController& hero = stage.hero();
    std::vector<EnemyController*> enemies;
    for (const Target& t : c.line)
        enemies.push_back(&stage.Enemy(t.offset, 0, t.aloft));
    const int before = hero.countBullet;
    int fewest = before;
    stage.Press(1.5f, [&] { fewest = std::min(fewest, hero.countBullet); });
    EXPECT_EQ(before - fewest, 1) << "one bullet a press";
    for (std::size_t i = 0; i < c.line.size(); ++i) {
        const Target& t = c.line[i];
        SCOPED_TRACE("enemy at " + std::to_string(t.offset));
        const float each = std::trunc(t.part * static_cast<float>(c.G));
        EXPECT_GE(Lost(*enemies[i]), static_cast<float>(t.hits) * std::floor(0.8f * each));
        EXPECT_LE(Lost(*enemies[i]), static_cast<float>(t.hits) * each);
    }
}

TEST_P(HeroGunShot, ItsShotsRunOutWhereTheirLivesEnd) {
    const GunCase& c = GetParam();
    GunFixture stage(c.gun);
    stage.Press();
    if (c.endsMax == 0.f) {
        EXPECT_TRUE(stage.flights.empty()) << "a beam fires no projectile";
        return;
    }
    ASSERT_FALSE(stage.flights.empty());
    float lo = 1e9f, hi = -1e9f;
    for (const GunFixture::Flight& f : stage.flights) {
        EXPECT_FALSE(f.go) << "gone by now";
        EXPECT_EQ(f.damage, c.G) << "each shot carries the gun's damage";
        lo = std::min(lo, f.lastX);
        hi = std::max(hi, f.lastX);
    }
    EXPECT_NEAR(lo, c.endsMin, kEndsSlack);
    EXPECT_NEAR(hi, c.endsMax, kEndsSlack);
    if (c.gun == 2) {
        EXPECT_EQ(stage.flights.size(), 7u) << "seven pellets";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGun, HeroGunShot, ::testing::ValuesIn(kGuns),
                         [](const auto& info) { return "Gun" + std::to_string(info.param.gun); });

} // namespace
