// Holding the attack button in the real play scene against a line of enemies: every weapon's chain of four
// attacks hits, event by event, exactly the enemies its rows reach on their side, with the rows' damage and
// the rows' camera shakes.
#include "combat/BulletController.h"
#include "enemies/EnemyController.h"
#include "hero/CameraFollow.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "play/UIGamePlayController.h"
#include "support/HeroFixture.h"
#include "support/StandingEnemiesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;

// One hit scan of a row: in front of the hero or behind it, its reach and its damage as a multiple of D.
struct Scan {
    bool front;
    float reach;
    float times = 1.f;
};
// One animation event of the chain and the scans its row makes (none for a row without a hit).
struct Event {
    const char* animation;
    std::vector<Scan> scans;
};
struct WeaponCase {
    int weapon;
    std::vector<Event> events;
    std::vector<std::string> shakes; // the animations in which the camera starts to shake, in order
};

Scan F(float r, float times = 1.f) { return {true, r, times}; }
Scan B(float r) { return {false, r}; }

// The chain attack1..attack4 with the events the skeletons carry: attack1 "attack"; attack2 "attack1"
// (the hammer, scythe, whip and mace: "attack"); attack3 "attack" then "attack3" (behind, 1.5, every
// weapon); attack4 "attack2", after an "attack" for the spin, whip and mace. The weapons have no Shiver
// talent here, so its rows pass D.
// clang-format off
const std::vector<WeaponCase> kWeapons{
    {0,  {{"attack1", {F(1.5f)}}, {"attack2", {F(1.5f)}}, {"attack3", {F(1.5f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(1.5f)}}}, {}},
    // The nunchaku's "attack1" outside its skills hits nothing.
    {1,  {{"attack1", {F(1.6f)}}, {"attack2", {}}, {"attack3", {F(1.6f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(1.8f)}}}, {}},
    {2,  {{"attack1", {F(2.f)}}, {"attack2", {F(2.f)}}, {"attack3", {F(2.f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.f)}}}, {}},
    {3,  {{"attack1", {F(1.8f)}}, {"attack2", {F(1.8f)}}, {"attack3", {F(1.8f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(1.8f)}}}, {}},
    {4,  {{"attack1", {F(1.6f)}}, {"attack2", {F(1.6f)}}, {"attack3", {F(1.6f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(4.5f)}}, {"attack4", {F(1.6f)}}}, {}},
    {5,  {{"attack1", {F(2.f)}}, {"attack2", {F(2.f)}}, {"attack3", {F(2.f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.f)}}}, {"attack4"}},
    {6,  {{"attack1", {F(2.2f)}}, {"attack2", {F(2.4f)}}, {"attack3", {F(2.2f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.8f)}}}, {"attack4"}},
    // The hammer's "attackS" in attack4 fires its shell, which is caught in flight here: its blast has tests of its
    // own.
    {7,  {{"attack1", {F(2.2f)}}, {"attack2", {F(2.2f)}}, {"attack3", {F(2.5f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.f), B(2.f)}}}, {"attack3"}},
    {8,  {{"attack1", {F(2.f)}}, {"attack2", {F(2.f)}}, {"attack3", {F(2.f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.5f)}}}, {}},
    {9,  {{"attack1", {F(2.8f)}}, {"attack2", {F(2.8f)}}, {"attack3", {F(2.8f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(2.8f)}}}, {}},
    {10, {{"attack1", {F(2.f)}}, {"attack2", {F(2.f)}}, {"attack3", {F(2.8f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(3.5f)}}, {"attack4", {F(3.5f)}}}, {}},
    {11, {{"attack1", {F(2.4f)}}, {"attack2", {F(2.4f)}}, {"attack3", {F(2.4f)}}, {"attack3", {B(1.5f)}},
          {"attack4", {F(4.2f, 1.5f)}}, {"attack4", {F(3.5f)}}}, {}},
};
// clang-format on

constexpr float kEdge = 0.03f;
constexpr float kHealth = 1e6f;

struct Hit {
    std::string animation;
    int enemy;
    bool operator==(const Hit&) const = default;
};
void PrintTo(const Hit& h, std::ostream* os) { *os << h.animation << ":" << h.enemy; }

// Offsets from the hero along x: one enemy just inside and one just outside each reach of the chain on
// its side.
std::vector<float> Line(const WeaponCase& c) {
    std::vector<float> line;
    for (const Event& e : c.events)
        for (const Scan& s : e.scans)
            for (const float d : {s.reach - kEdge, s.reach + kEdge}) {
                const float at = s.front ? d : -d;
                if (std::find(line.begin(), line.end(), at) == line.end()) line.push_back(at);
            }
    std::sort(line.begin(), line.end());
    return line;
}

bool Reaches(const Scan& s, float offset) {
    return s.front ? offset >= 0.f && offset < s.reach : offset <= 0.f && -offset < s.reach;
}

class HeroHitsWeapon : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(HeroHitsWeapon, HoldingAttackHitsTheEnemiesEachRowReachesOnItsSide) {
    const WeaponCase& c = GetParam();
    HeroFixture stage([&] { Gear(c.weapon, 0); });
    ASSERT_TRUE(stage.booted());
    PlayerController& hero = stage.hero();
    // An empty stage but for the line below, which stands still while it is hit.
    hero_testing::EmptyTheStage();
    hero.maxEff = 0;
    ASSERT_TRUE(hero.isright);
    ASSERT_TRUE(hero.CMR);
    const float heroX = hero.transform()->position().x;
    const int d = hero.damagePlayerWp;
    ASSERT_GT(d, 0);

    const std::vector<float> line = Line(c);
    std::vector<EnemyController*> enemies;
    for (const float offset : line) {
        EnemyController* e = hero_testing::PlaceStandingEnemy({heroX + offset, -2.05f, 0.f}, kHealth);
        ASSERT_NE(e, nullptr);
        enemies.push_back(e);
    }

    std::vector<Hit> expected;
    std::vector<float> times; // the damage factor of each expected hit
    for (const Event& e : c.events)
        for (std::size_t i = 0; i < line.size(); ++i)
            for (const Scan& s : e.scans)
                if (Reaches(s, line[i])) {
                    expected.push_back({e.animation, static_cast<int>(i)});
                    times.push_back(s.times);
                }

    std::vector<Hit> hits;
    std::vector<float> losses;
    std::vector<std::string> shakes;
    std::vector<float> health(enemies.size(), kHealth);
    bool shaking = hero.CMR->isShake;
    stage.Down("BtnAttack");
    std::string previous = stage.Animation();
    for (int frame = 0; frame < 240; ++frame) {
        stage.Step();
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->GetComponent<BulletController>()) engine::Destroy(go.get());
        const std::string now = stage.Animation();
        if (previous == "attack4" && now != "attack4") break; // the first chain is over
        previous = now;
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (enemies[i]->HealthMaxEnemy < health[i]) {
                hits.push_back({now, static_cast<int>(i)});
                losses.push_back(health[i] - enemies[i]->HealthMaxEnemy);
                health[i] = enemies[i]->HealthMaxEnemy;
            }
        if (hero.CMR->isShake && !shaking) shakes.push_back(now);
        shaking = hero.CMR->isShake;
    }
    stage.Up();
    GameManager::isStop = false;

    EXPECT_EQ(hits, expected);
    EXPECT_EQ(shakes, c.shakes);
    EXPECT_NEAR(hero.transform()->position().x, heroX, 0.01f) << "the chain keeps the hero where it stood";
    // Each number is 80 % to 100 % of the row's damage, and at most 5 % more from the combo tier it has built.
    if (hits == expected)
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const float m = std::trunc(times[i] * static_cast<float>(d));
            EXPECT_GE(losses[i], std::floor(0.8f * m)) << i;
            EXPECT_LE(losses[i], std::ceil(m * 1.05f)) << i;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, HeroHitsWeapon, ::testing::ValuesIn(kWeapons),
                         [](const auto& info) { return "Weapon" + std::to_string(info.param.weapon); });

} // namespace
