// The ragdoll throws the figure's parts as bodies of the physics world.
#include "support/AnimFixture.h"

#include "platform/anim/RagdollPart.h"
#include "platform/anim/SkeletonRagdoll2D.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;

namespace {

// As the explosion death wants it: every part keeps its angle.
struct StiffRagdoll : SkeletonRagdoll2D {
    // Called for each part while Apply builds the ragdoll, so a subclass can adjust the body
    // before the simulation moves it.
    void OnPartBuilt(Rigidbody2D& part) override { part.SetFreezeRotation(true); }
};

TEST(AnimRagdoll, ApplyHidesTheFigureAndThrowsItsPartsOnce) {
    Scenario world;
    SkeletonAnimation* skel = anim_test::MakeSkeleton("demo", "enemy");
    skel->transform()->SetPosition({5.f, 1.f});
    auto* ragdoll = skel->gameObject()->AddComponent<SkeletonRagdoll2D>();
    // Both values are set before Apply, which builds the parts and throws them in the same call.
    ragdoll->colliderLayer = 10;
    ragdoll->launch = {1.f, 4.f};
    EXPECT_EQ(ragdoll->RootRigidbody(), nullptr);
    ragdoll->Apply();
    // The repeated call must change nothing: a second set of parts would show as 8 parts and 8
    // children instead of 4.
    ragdoll->Apply();
    ASSERT_EQ(ragdoll->parts().size(), 4u);
    EXPECT_FALSE(skel->visible);
    EXPECT_EQ(skel->transform()->childCount(), 4);
    Rigidbody2D* root = ragdoll->RootRigidbody();
    ASSERT_NE(root, nullptr);
    for (const auto& part : ragdoll->parts()) {
        ASSERT_TRUE(part);
        EXPECT_NE(part->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_EQ(part->gameObject()->layer(), 10);
    }
    const float startY = root->transform()->position().y;
    // Without gravity the rise comes from the launch alone. Taken as a speed, 4 upwards for 0.2
    // seconds gives about 0.8, which leaves room above the 0.5 asked for.
    root->SetGravityScale(0.f);
    world.StepSeconds(0.2f);
    EXPECT_GT(root->transform()->position().y, startY + 0.5f);
    EXPECT_GT(root->transform()->position().x, 5.f);
}

TEST(AnimRagdoll, SubclassShapesEachPartAndPartsGoWithTheObject) {
    Scenario world;
    SkeletonAnimation* skel = anim_test::MakeSkeleton("demo", "enemy");
    auto* ragdoll = skel->gameObject()->AddComponent<StiffRagdoll>();
    ragdoll->Apply();
    // Set after Apply, so the parts have to read the skeleton's colour when they are drawn; a
    // colour copied at build time would still be opaque.
    skel->skeleton.color.a = 0.5f; // a fading enemy fades its parts
    anim_test::RecordingCanvas canvas;
    for (const auto& part : ragdoll->parts()) {
        EXPECT_TRUE(part->freezeRotation());
        part->GetComponent<RagdollPart>()->Draw(canvas);
    }
    ASSERT_EQ(canvas.Of("rect").size(), 4u);
    EXPECT_FLOAT_EQ(canvas.Of("rect")[0]->color.a, 0.5f);
    // A weak reference does not keep the body alive and tests false once it is gone. The world
    // takes one step after Destroy before this is checked.
    WeakRef<Rigidbody2D> root = ragdoll->RootRigidbody();
    Destroy(skel->gameObject());
    world.Step();
    EXPECT_FALSE(root);
}

TEST(AnimRagdoll, WithoutASkeletonItIsLoggedAndDoesNothing) {
    Scenario world;
    auto* ragdoll = GameObject::Create("rock")->AddComponent<SkeletonRagdoll2D>();
    Log::StartCapture();
    // The object has no skeleton to take parts from. Apply logs that and leaves applied false,
    // with no parts.
    ragdoll->Apply();
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("no SkeletonAnimation"));
    EXPECT_FALSE(ragdoll->applied());
    EXPECT_TRUE(ragdoll->parts().empty());
}

} // namespace
