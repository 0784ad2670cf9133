// A skill's effect on its own skeleton, by kind: what it hits when it starts and on each "attack" of its
// animation, on which side, and that its animation's end removes it.
#include "hero/CompleteAnim.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/core/WeakRef.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/Scenario.h"
#include "support/TargetFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::HitsOf;
using hero_testing::PlaceTarget;
using hero_testing::TargetHit;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kDamage = 50;
// Two "attack" events, then the end at 0.5 s.
constexpr const char* kEffect = R"({"slots": [{"name": "fx"}], "animations": {"animation": {"duration": 0.5,
    "events": [{"name": "attack", "time": 0.1}, {"name": "attack", "time": 0.3}]}}})";

// Each test places its targets, builds one kind of effect with Effect, and steps the world so that
// the start and the animation's events can run. The hits are then read back from each target.
class CompleteAnimTest : public ::testing::Test {
  protected:
    // The skeleton must be registered under test/effect before Effect adds a SkeletonAnimation,
    // which asks for it by that name.
    void SetUp() override {
        GameManager::ResetToDefaults();
        std::string error;
        auto data = engine::SkeletonJson::Parse(kEffect, "test/effect", error);
        ASSERT_TRUE(data) << error;
        engine::SkeletonDataRegistry::Current().Register(std::move(*data));
    }

    CompleteAnim* Effect(int type, bool isR, float x = 0.f) {
        engine::GameObject* go = engine::GameObject::Create("Effect");
        go->transform().SetPosition({x, -2.f, 0.f});
        auto* sk = go->AddComponent<engine::SkeletonAnimation>("test/effect");
        // Played without looping, so the animation reaches an end and the effect can be removed
        // there.
        sk->state.SetAnimation(0, "animation", false);
        auto* effect = go->AddComponent<CompleteAnim>();
        // The fields are filled in before the world is stepped, because the effect's start already
        // depends on its kind and skeleton.
        effect->type = type;
        effect->isR = isR;
        effect->damage = kDamage;
        effect->skeleton = sk;
        return effect;
    }

    testing_support::Scenario world;
};

// The two expected hits carry the same damage and differ in their last two flags: this one comes
// from the start strike and from both-sided attacks, the next from one-sided attacks.
const TargetHit kSkillHit{kDamage, 0, false, true};
const TargetHit kSideHit{kDamage, 0, true, false};

TEST_F(CompleteAnimTest, OneSidedHitsItsSideOnEachAttackAndCountsItsOwnXAsTheRight) {
    for (const bool isR : {true, false}) {
        SCOPED_TRACE(isR ? "right" : "left");
        // Both passes share one world, so the first pass's enemies are taken off the list before
        // new ones are placed.
        GameManager::AllEnemy.clear();
        engine::GameObject* at = PlaceTarget("Enemy", 0.f, 3.f);
        engine::GameObject* right = PlaceTarget("Enemy", 5.9f, 3.f);
        engine::GameObject* left = PlaceTarget("Enemy", -5.9f, 3.f);
        engine::GameObject* far = PlaceTarget("Enemy", 6.f, 3.f);
        // Weak: the effect's memory goes at the end of the frame that destroys it.
        const engine::WeakRef<CompleteAnim> effect = Effect(0, isR);
        // 0.4 s covers the events at 0.1 and 0.3 but stops short of the end at 0.5, so two hits
        // are due and the effect still exists.
        world.StepSeconds(0.4f);
        EXPECT_THAT(HitsOf(isR ? right : left), ElementsAre(kSideHit, kSideHit));
        EXPECT_THAT(HitsOf(isR ? left : right), IsEmpty());
        // The enemy at x 0 shares the effect's x and is hit twice facing right, never facing left.
        EXPECT_EQ(HitsOf(at).size(), isR ? 2u : 0u);
        EXPECT_THAT(HitsOf(far), IsEmpty()) << "the reach is strict";
        world.StepSeconds(0.2f);
        EXPECT_FALSE(effect) << "gone at its animation's end";
    }
}

TEST_F(CompleteAnimTest, BothSidesHitsEveryEnemyInReachOnEachAttack) {
    engine::GameObject* right = PlaceTarget("Enemy", 5.9f, 3.f);
    engine::GameObject* left = PlaceTarget("Enemy", -5.9f, 3.f);
    // isR is false here, yet the right-hand enemy must be hit too, so this kind ignores the side.
    Effect(CompleteAnim::kBothSides, false);
    world.StepSeconds(0.4f);
    EXPECT_THAT(HitsOf(right), ElementsAre(kSkillHit, kSkillHit));
    EXPECT_THAT(HitsOf(left), ElementsAre(kSkillHit, kSkillHit));
}

TEST_F(CompleteAnimTest, KindNineStrikesEverythingWithinTwoOnceWhenItStartsThenHitsOneSide) {
    engine::GameObject* near = PlaceTarget("Enemy", 1.9f, 3.f);
    engine::GameObject* behind = PlaceTarget("Enemy", -1.9f, 3.f);
    // At exactly 2 the enemy is outside the start strike, and being on the right it is also spared
    // by the later attacks to the left.
    engine::GameObject* out = PlaceTarget("Enemy", 2.f, 3.f);
    Effect(CompleteAnim::kOnStart, false);
    // One frame runs the start and ends well before the first event at 0.1 s, so the strike is
    // seen alone.
    world.Step();
    EXPECT_THAT(HitsOf(near), ElementsAre(kSkillHit));
    EXPECT_THAT(HitsOf(behind), ElementsAre(kSkillHit));
    EXPECT_THAT(HitsOf(out), IsEmpty());
    world.StepSeconds(0.4f);
    EXPECT_THAT(HitsOf(behind), ElementsAre(kSkillHit, kSideHit, kSideHit)) << "its events hit to the left";
    EXPECT_THAT(HitsOf(near), ElementsAre(kSkillHit));
}

TEST_F(CompleteAnimTest, KindFiveAlsoHurtsAnEnemyThatTouchesIt) {
    engine::GameObject* touching = PlaceTarget("Enemy", 10.f);
    CompleteAnim* effect = Effect(CompleteAnim::kTouch, true, 10.f);
    auto* body = effect->gameObject()->AddComponent<engine::Rigidbody2D>();
    // Without gravity the body stays on the enemy at x 10 instead of falling away before the
    // contact is seen.
    body->SetGravityScale(0.f);
    auto* zone = effect->gameObject()->AddComponent<engine::CircleCollider2D>();
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
    // Three frames are 0.05 s, before the first attack event, so the first recorded hit can only
    // come from the touch.
    world.Step(3);
    ASSERT_FALSE(HitsOf(touching).empty());
    EXPECT_EQ(HitsOf(touching)[0], (TargetHit{kDamage, 2, false, true}));
}

TEST_F(CompleteAnimTest, WithoutASkeletonItIsRemovedAtOnce) {
    // A weak reference, because the step destroys the object and a plain pointer could not be
    // tested afterwards.
    const engine::WeakRef<engine::GameObject> go = engine::GameObject::Create("Effect");
    go->AddComponent<CompleteAnim>();
    world.Step();
    EXPECT_FALSE(go);
}

} // namespace
