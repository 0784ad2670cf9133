// The small scene components on the real "GameDefense" scene: a contact zone, a blinking marker, an endless turn and
// a banner that falls back to its idle loop.
#include "support/DefenseFixture.h"

#include "combat/Vacham.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Sprite.h"
#include "play/CompleteWinLose.h"
#include "play/EndlessRotate.h"
#include "play/PointRedController.h"

#include <gtest/gtest.h>

namespace {

using defense_testing::DefenseFixture;

constexpr float kTough = 16000000.f;

engine::GameObject* Zone(float x, int damage) {
    engine::GameObject* go = engine::GameObject::Create("Zone");
    go->transform().SetPosition({x, -2.f, 0.f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.f, 2.f});
    box->SetOffset({0.f, 1.f});
    box->SetIsTrigger(true);
    go->AddComponent<Vacham>()->damage = damage;
    return go;
}

TEST(SmallComponents, AContactZoneHitsEachEnemyColliderOnceAsItEnters) {
    DefenseFixture stage;
    EnemyController* e = stage.Place(0, -8.f);
    e->HealthMaxEnemy = e->currentHealthMax = kTough;
    // A second collider, its shield, on a child.
    engine::GameObject* shield = engine::GameObject::Create("Shield", e->transform());
    shield->SetTag("EnemyShield");
    shield->transform().SetLocalPosition({0.f, 0.5f, 0.f});
    shield->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.6f});
    stage.StepSeconds(0.5f);
    // Something tagged as an enemy that is none is passed by.
    engine::GameObject* odd = engine::GameObject::Create("Odd");
    odd->SetTag("Enemy");
    odd->transform().SetPosition({-8.f, -1.f, 0.f});
    odd->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    Zone(-8.f, 1000);
    stage.StepSeconds(1.f);
    const float lost = kTough - e->HealthMaxEnemy;
    // Two entries, each rolled between 80 % and a critical 150 % of the damage; staying in adds nothing.
    EXPECT_GE(lost, 2.f * 800.f - 2.f);
    EXPECT_LE(lost, 2.f * 1500.f);
    const float after = e->HealthMaxEnemy;
    stage.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(e->HealthMaxEnemy, after);
}

TEST(SmallComponents, AMarkerBlinksHalfASecondOnAndAQuarterOff) {
    DefenseFixture stage;
    engine::GameObject* go = engine::GameObject::Create("Marker");
    auto* sprite = go->AddComponent<engine::Sprite>("Defense", "point_red", engine::Vector2{0.2f, 0.2f});
    go->AddComponent<PointRedController>();
    stage.Step();
    EXPECT_FLOAT_EQ(sprite->color().a, 1.f);
    stage.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f);
    stage.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.f);
    // Hidden, then disabled: it stays hidden, and starts visible when shown again.
    stage.StepSeconds(0.5f);
    ASSERT_FLOAT_EQ(sprite->color().a, 0.f);
    go->SetActive(false);
    stage.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f);
    go->SetActive(true);
    stage.Step();
    EXPECT_FLOAT_EQ(sprite->color().a, 1.f);
}

TEST(SmallComponents, AnEndlessTurnGoesClockwiseOnceEveryThreeSeconds) {
    DefenseFixture stage;
    engine::GameObject* go = engine::GameObject::Create("Light");
    go->AddComponent<EndlessRotate>();
    stage.Step();
    stage.StepSeconds(0.75f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, go->transform().rotation()), -90.f, 3.f);
    stage.StepSeconds(3.f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, go->transform().rotation()), -90.f, 3.f) << "one more full turn";
}

TEST(SmallComponents, ABannerPlaysItsEntryOnceThenIdles) {
    DefenseFixture stage;
    engine::GameObject* go = engine::GameObject::Create("Banner");
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("ui/result_banner");
    sk->state.SetAnimation(0, "start", false);
    go->AddComponent<CompleteWinLose>()->skeleton = sk;
    stage.StepSeconds(0.5f);
    EXPECT_EQ(sk->AnimationName(), "start");
    stage.StepSeconds(0.3f);
    EXPECT_EQ(sk->AnimationName(), "idle");
    stage.StepSeconds(2.5f);
    EXPECT_EQ(sk->AnimationName(), "idle");
}

} // namespace
