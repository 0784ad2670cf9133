// An enemy's death: the way it dies by kind and killing hit, the kill counters, the loot roll and the
// throws, the fade-out, the killed event, a boss's win, and the children of a split.
#include "support/EnemyFixture.h"

#include "enemies/EnemyDrops.h"
#include "enemies/EnemyKind.h"
#include "enemies/ExplosionRagdoll2D.h"
#include "enemies/RunOutcome.h"
#include "platform/anim/SkeletonRagdoll2D.h"
#include "platform/physics/Collider2D.h"
#include "play/CoinDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

// A stand-in driver that only counts the ends of the run it is asked for.
struct CountingDriver : engine::Behaviour, RunOutcome {
    int wins = 0;
    int losses = 0;
    void Win() override { ++wins; }
    void Lose() override { ++losses; }
};

// The explosion ragdoll derives from the plain one, so GetComponents returns both and the cast
// tells them apart. The result is null when the enemy has no other ragdoll.
engine::SkeletonRagdoll2D* Plain(const EnemyController& e) {
    for (auto* r : e.gameObject()->GetComponents<engine::SkeletonRagdoll2D>())
        if (!dynamic_cast<ExplosionRagdoll2D*>(r)) return r;
    return nullptr;
}

// How the body went: the routine the death picked, as far as it shows.
std::string HowItWent(const EnemyController& e) {
    // The order of the tests decides the answer: ragdolls first, then the animation, then the
    // kinematic body, so a kinematic body that plays "die" is reported as "die". The enemy passed
    // in must carry an explosion ragdoll, as this line reads it directly.
    if (e.GetComponent<ExplosionRagdoll2D>()->applied()) return "explode";
    if (const auto* r = Plain(e); r && r->applied()) return r->gravityScale == 20.f ? "ragdoll-heavy" : "ragdoll";
    const std::string anim = EnemyFixture::Animation(e);
    if (anim == "die" || anim == "fall") return anim;
    if (e.rigi->isKinematic()) return "still";
    return "fade-only";
}

int Loot(const char* tag) { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag(tag).size()); }

// Kind 0 shows that the hit and the target both matter: with a target it ragdolls, goes down
// heavily to a gun and explodes to a skill, and without one it just fades. Kind 33 takes the heavy
// ragdoll even from a skill, so the kind can outweigh the hit.
TEST(EnemyDeath, TheWayToDieFollowsTheKindAndTheKillingHit) {
    enum Hit { Melee, Gun, Skill };
    struct Case {
        int kind;
        Hit hit;
        bool target;
        const char* way;
        int slot; // the kill counter that grows
    };
    const Case cases[] = {
        {0, Melee, true, "ragdoll", 0},    {0, Gun, true, "ragdoll-heavy", 1},    {0, Skill, true, "explode", 0},
        {0, Melee, false, "fade-only", 0}, {16, Skill, true, "die", 0},           {17, Gun, true, "still", 1},
        {5, Melee, true, "fall", 0},       {19, Skill, true, "fall", 0},          {21, Gun, true, "fall", 1},
        {32, Melee, true, "die", 0},       {33, Skill, true, "ragdoll-heavy", 0}, {44, Melee, true, "ragdoll-heavy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " hit " + std::to_string(c.hit) + (c.target ? " target" : " alone"));
        EnemyFixture stage;
        // The checks below expect exactly 1 in the slot that grew, so both counter tables start
        // each case from zero. Slot 3 is read too, so four entries are the least they can have.
        G::progressMission.assign(10, 0);
        G::progressMissionDaily.assign(6, 0);
        if (c.target) stage.Hero(0.f);
        EnemyController& e = stage.Started(c.kind, 3.f);
        ASSERT_EQ(e._target.get() != nullptr, c.target);
        // Die is told whether a skill killed, but a gun kill is read from isGun, so the field has
        // to be set before the call. It moves the count from slot 0 to slot 1.
        e.isGun = c.hit == Gun;
        e.Die(c.hit == Skill);
        EXPECT_TRUE(e.isdeath);
        EXPECT_EQ(HowItWent(e), c.way);
        EXPECT_FALSE(e.barHP->activeSelf());
        EXPECT_EQ(G::progressMission[static_cast<std::size_t>(c.slot)], 1);
        EXPECT_EQ(G::progressMissionDaily[static_cast<std::size_t>(c.slot)], 1);
        EXPECT_EQ(G::progressMission[c.slot == 0 ? 1 : 0], 0);
        // A boss kill counts twice, once by its hit and once in slot 3. Kind 33 killed by a skill
        // leaves 1 in slot 0 and 1 in slot 3, while kind 21 leaves slot 3 at 0.
        const int bossKills = c.kind > 30 && c.target ? 1 : 0;
        EXPECT_EQ(G::progressMission[3], bossKills);
        EXPECT_EQ(G::progressMissionDaily[3], bossKills);
    }
}

TEST(EnemyDeath, TheLootRollReadsItsBands) {
    struct Case {
        int roll;
        bool defense;
        EnemyDrop drop;
    };
    using D = EnemyDrop;
    // The rows hold the first and last roll of a band, so a limit moved by one fails. Outside
    // defense, coins run from 159 to 182, which is 24 rolls, and gems have 5. In defense a diamond
    // has 70 rolls and a medal 3. The rolls -1, 200 and, in defense, 400 lie outside the bands and
    // give nothing.
    const Case cases[] = {
        {0, false, D::None},   {158, false, D::None},   {159, false, D::Coins},  {182, false, D::Coins},
        {183, false, D::Def},  {188, false, D::Def},    {189, false, D::Dmg},    {194, false, D::Dmg},
        {195, false, D::Gem},  {199, false, D::Gem},    {200, false, D::None},   {0, true, D::None},
        {290, true, D::None},  {291, true, D::Def},     {308, true, D::Def},     {309, true, D::Dmg},
        {326, true, D::Dmg},   {327, true, D::Diamond}, {396, true, D::Diamond}, {397, true, D::Medal},
        {399, true, D::Medal}, {400, true, D::None},    {-1, false, D::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropForRoll(c.roll, c.defense), c.drop) << c.roll << (c.defense ? " defense" : "");
}

TEST(EnemyDeath, ThrownCoinsCarryAValueFromOnceToTwiceTheEnemysAndADiamondItsWave) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(0, 3.f);
    e.coinDrop = 7;
    e.cWave = 12;
    e.InstanceCoinDrop();
    const auto coins = engine::GameObject::FindGameObjectsWithTag("Coin");
    ASSERT_EQ(coins.size(), 6u);
    for (auto* c : coins) {
        const int value = c->GetComponent<CoinDrop>()->numberCoin;
        EXPECT_GE(value, 7);
        EXPECT_LE(value, 14);
    }
    e.InstanceDiamondDrop();
    // Coins and diamonds share the CoinDrop component, so type 2 picks the diamond out from the
    // coins. The -1 stays if no diamond was thrown, and then the check fails.
    int waves = -1;
    for (auto* d : engine::FindObjectsOfType<CoinDrop>())
        if (d->type == 2) waves = d->countWave;
    EXPECT_EQ(waves, 12);
    stage.Step(3);
    for (auto* c : coins)
        EXPECT_GT(c->transform().position().y, -2.05f) << "thrown up";
}

TEST(EnemyDeath, ABossWinsTheStageOnceAndAlwaysThrowsAGemAndSixCoins) {
    // Stages 9 and 160 must report a win. Stage 176 is the Black Hole, where a boss's death
    // reports none, so the expected count there is 0.
    for (const int stageIndex : {9, 160, 176}) {
        SCOPED_TRACE(stageIndex);
        EnemyFixture stage;
        G::stage = stageIndex;
        // The boss is not handed the driver, so its death has to find it in the scene. The tagged
        // object must therefore stand there before the boss dies.
        auto* driver = engine::GameObject::Create("UIGamePlay");
        driver->SetTag("UIGamePlay");
        auto* counting = driver->AddComponent<CountingDriver>();
        stage.Hero(0.f);
        EnemyController& boss = stage.Started(31, 4.f);
        int heard = 0;
        boss.EnemyKilled.Add([&](EnemyController& sender) { heard += &sender == &boss; }, nullptr);
        // The second Die and the late hit of 1000 strike a boss that is already dead. They must
        // raise no further event and report no further win.
        boss.Die();
        boss.Die();
        boss.Hit_Player(1000, 0, false, false);
        EXPECT_EQ(heard, 1) << "one death, one event";
        EXPECT_EQ(counting->wins, stageIndex < 176 ? 1 : 0);
        EXPECT_GE(Loot("Gem"), 1);
        EXPECT_GE(Loot("Coin"), 6);
    }
}

TEST(EnemyDeath, TheTwinBossLeavesCountersAndLootToItsOwnDeathButStillRaisesItsEvent) {
    EnemyFixture stage;
    G::progressMission.assign(10, 0);
    stage.Hero(0.f);
    EnemyController& twin = stage.Started(45, 4.f);
    int heard = 0;
    twin.EnemyKilled.Add([&](EnemyController&) { ++heard; }, nullptr);
    // By the rules of the first test, a gun kill of a kind above 30 would raise slots 1 and 3.
    // Zero in both, and no gem or coin, shows that this kind's Die leaves those steps out.
    twin.isGun = true;
    twin.Die();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(G::progressMission[1], 0);
    EXPECT_EQ(G::progressMission[3], 0);
    EXPECT_EQ(Loot("Gem") + Loot("Coin"), 0);
}

TEST(EnemyDeath, TheBodyFadesInTwentyStepsAndThenLeavesTheList) {
    EnemyFixture stage;
    stage.Hero(0.f);
    EnemyController& e = stage.Started(0, 3.f);
    engine::WeakRef<engine::GameObject> ref = e.gameObject();
    const float diedAt = engine::Time::time;
    e.Die();
    stage.StepSeconds(1.15f);
    EXPECT_FLOAT_EQ(e.skeletonAnimationHead->skeleton.color.a, 1.f) << "the fade waits 1.2 s";
    std::vector<float> alphas;
    // The weak reference goes null when the body is destroyed. It is tested before e is read,
    // because e is a plain reference into that object. The 4 s limit ends the loop if the body
    // stays.
    while (ref && engine::Time::time - diedAt < 4.f) {
        const float a = e.skeletonAnimationHead->skeleton.color.a;
        // Several frames share one alpha between two steps, so a value is stored only when it
        // changes.
        if (alphas.empty() || a != alphas.back()) alphas.push_back(a);
        EXPECT_EQ(G::AllEnemy.size(), 1u) << "still listed while it fades";
        stage.Step();
    }
    EXPECT_FALSE(ref) << "gone after its twentieth step";
    EXPECT_TRUE(G::AllEnemy.empty());
    // The stored values run 1, 0.95, 0.9 and so on down to 0.05. The step that would reach 0
    // destroys the object, so no twenty-first value is seen.
    ASSERT_EQ(alphas.size(), 20u) << "full, then 19 steps down; the twentieth removes it";
    for (std::size_t i = 0; i < alphas.size(); ++i)
        EXPECT_NEAR(alphas[i], 1.f - 0.05f * static_cast<float>(i), 1e-5f) << i;
    // The first step comes at 1.2 s and the twentieth 19 intervals of 0.05 s later, at 2.15 s. The
    // tolerance leaves room for the frame length.
    EXPECT_NEAR(engine::Time::time - diedAt, 1.2f + 19 * 0.05f, 0.1f);
}

// The live enemies of the list, by kind.
std::vector<int> Listed() {
    std::vector<int> kinds;
    for (const auto& entry : G::AllEnemy)
        if (entry) kinds.push_back(entry->GetComponent<EnemyController>()->typeOfEnemy);
    return kinds;
}

TEST(EnemyDeath, SplittersLeaveSmallerKindsInTheirPlace) {
    struct Case {
        int kind;
        std::vector<int> children;
    };
    for (const Case& c : {Case{19, {20, 21}}, Case{20, {22, 22}}, Case{21, {23, 23}}, Case{5, {0}}}) {
        SCOPED_TRACE(c.kind);
        EnemyFixture stage;
        stage.Hero(-2.f);
        EnemyController& e = stage.Started(c.kind, 3.f);
        e.idWear = 4;
        e.idColor = 2;
        engine::WeakRef<engine::GameObject> parent = e.gameObject();
        e.Die();
        EXPECT_EQ(Listed(), std::vector<int>{c.kind}) << "listed while it falls";
        ASSERT_TRUE(stage.world.StepUntil([&] { return !parent; }, 300)) << "the fall ends in a split";
        ASSERT_EQ(Listed(), c.children);
        for (const auto& entry : G::AllEnemy) {
            const auto* child = entry->GetComponent<EnemyController>();
            EXPECT_TRUE(child->started());
            EXPECT_FALSE(child->isdeath);
            EXPECT_GT(child->HealthMaxEnemy, 0.f);
            EXPECT_FLOAT_EQ(EnemyFixture::X(*child), 3.f);
            // The target is on the left, so an ordinary kind must be flipped. A mirrored kind
            // already has a negative x scale from its template, and a flip on top of that would
            // turn it back to the right.
            EXPECT_EQ(EnemyFixture::FlipX(*child), !EnemyKind::Mirrored(child->typeOfEnemy))
                << "faces its parent's target on the left";
            if (c.kind == 5) {
                EXPECT_EQ(child->idWear, 4);
                EXPECT_EQ(child->idColor, 2);
                EXPECT_TRUE(child->isInstance) << "cannot be hurt until it stands";
                EXPECT_EQ(EnemyFixture::Animation(*child), "up");
            }
        }
    }
}

TEST(EnemyDeath, ALivingKindTwentyThatFallsGetsUpAgain) {
    EnemyFixture stage;
    stage.Hero(-2.f);
    EnemyController& e = stage.Started(20, 3.f);
    // This plays the fall that ends in a split for a dead kind 20, but without a call to Die. The
    // enemy is still alive, so the same object must be in the list afterwards and no children.
    e.skeletonAnimationHead->state.SetAnimation(0, "fall", false);
    stage.StepSeconds(2.f);
    ASSERT_EQ(Listed(), std::vector<int>{20});
    EXPECT_EQ(G::AllEnemy.front().get(), e.gameObject());
}

TEST(EnemyDeath, BlackHoleChildrenKeepTheirParentsScalingWithoutCompoundingItsCoinBonus) {
    EnemyFixture stage;
    G::stage = 176;
    G::idPet = 0; // half as much again on every coin
    stage.Hero(-2.f);
    EnemyController& e = stage.Spawn(19, 3.f);
    // The spawner's values go in before the start-up. Pet 0 turns 30 coins into 30 × 1.5 = 45; a
    // child that took over 45 and added the bonus again would reach 67.
    e.SetDataEndless(2.5f, 3.f, 30);
    e.EnsureStarted();
    ASSERT_EQ(e.coinDrop, 45);
    engine::WeakRef<engine::GameObject> parent = e.gameObject();
    e.Die();
    ASSERT_TRUE(stage.world.StepUntil([&] { return !parent; }, 300));
    ASSERT_EQ(Listed(), (std::vector<int>{20, 21}));
    auto* child20 = G::AllEnemy.front()->GetComponent<EnemyController>();
    EXPECT_FLOAT_EQ(child20->crrhpB, 2.5f);
    EXPECT_FLOAT_EQ(child20->HealthMaxEnemy, EnemyController::healthAllEnemy[20] *
                                                 EnemyController::hesoH[EnemyController::kEndlessFactorRow] * 2.5f);
    EXPECT_EQ(child20->coinDrop, 45) << "the pet's bonus once, not on top of the parent's";

    engine::WeakRef<engine::GameObject> child = child20->gameObject();
    child20->Die();
    ASSERT_TRUE(stage.world.StepUntil([&] { return !child; }, 300));
    for (const auto& entry : G::AllEnemy) {
        // Kind 21 is still in the list beside the two new 22s, so the grandchildren are picked out
        // by kind.
        const auto* grandchild = entry->GetComponent<EnemyController>();
        if (grandchild->typeOfEnemy == 22) {
            EXPECT_EQ(grandchild->coinDrop, 45) << "nor on the grandparent's";
        }
    }
}

TEST(EnemyDeath, DefenseChildrenCarryTheirParentsWave) {
    EnemyFixture stage;
    G::isDefense = true;
    stage.Castle(-4.f);
    stage.Hero(-2.f);
    EnemyController& e = stage.Spawn(19, 3.f);
    // The values are the health factor, the damage factor and the wave. The test sets up the
    // parent alone, so the 2 and the 17 found on the children must come from it.
    e.SetDataDefense(1.5f, 2.f, 17);
    e.EnsureStarted();
    engine::WeakRef<engine::GameObject> parent = e.gameObject();
    e.Die();
    ASSERT_TRUE(stage.world.StepUntil([&] { return !parent; }, 300));
    ASSERT_EQ(Listed(), (std::vector<int>{20, 21}));
    for (const auto& entry : G::AllEnemy) {
        const auto* child = entry->GetComponent<EnemyController>();
        EXPECT_EQ(child->cWave, 17);
        EXPECT_FLOAT_EQ(child->crrdmgB, 2.f);
    }
    G::isDefense = false;
}

} // namespace
