// Bodies: transform <-> body sync both ways, kinematic motion, forces and impulses, constraints, mass,
// gravity, activation, and the shape of colliders under scale.
#include "support/PhysicsFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

using namespace engine;
using namespace physics_test;
using testing_support::Scenario;

namespace {

// The tests place bodies and colliders in a Scenario world, run it forward, and compare what
// Rigidbody2D, Transform, Physics2D queries and PhysicsWorld counters report with values worked
// out by hand. Objects come from the fixture helpers, and the two scenes that need contact events
// also record them into the Events() list. Time is usually counted in fixed steps, because a frame
// may run none at all. The expected numbers take a fixed step as 0.02 s, so 50 steps make one
// second. The last test builds further worlds of its own, on other threads too.
class Bodies : public ::testing::Test {
  protected:
    // The list is reached through a free function and not held by the fixture, so it is emptied
    // here to keep records of an earlier test out of this one.
    void SetUp() override { Events().clear(); }
    // Steps until exactly n more fixed steps have run.
    void FixedSteps(int n) {
        int steps = 0;
        // The callback counts into a local variable by reference, so it must not outlive this
        // call.
        const int id = World::Current().AddSystem(FramePhase::FixedStep, [&steps] { ++steps; });
        // The count is looked at between frames only. Ending on exactly n relies on a frame of
        // world.Step() running at most one fixed step.
        while (steps < n)
            world.Step();
        // Without the removal, later steps would write through a dangling reference to the
        // counter.
        World::Current().RemoveSystem(id);
    }
    Scenario world;
};

TEST_F(Bodies, DynamicBodiesWriteTheirPoseBackToTheTransform) {
    GameObject* box = DynamicBox("box", {0.f, 10.f});
    // Velocity is advanced before position, so the fall is 0.02² * 9.81 * (1 + 2 + ... + 25) =
    // 1.275 and not the ideal 1.226. The gap of 0.049 is why the height check allows 0.1.
    FixedSteps(25); // 0.5 s
    // y = 10 - g t^2 / 2 (semi-implicit Euler runs slightly ahead)
    EXPECT_NEAR(Y(box), 10.f - 0.5f * 9.81f * 0.25f, 0.1f);
    // Velocity has no such drift: 25 * 0.02 * 9.81 = 4.905, hence the tighter tolerance.
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, -9.81f * 0.5f, 0.01f);
    // Compared exactly: after the write-back both sides must report the same float.
    EXPECT_EQ(box->GetComponent<Rigidbody2D>()->position().y, Y(box));
}

TEST_F(Bodies, MovingTheTransformByCodeTeleportsTheBodyBeforeTheNextStep) {
    GameObject* box = DynamicBox("box", {0.f, 0.f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    // Without gravity the set velocity is the only motion, so any other change must come from the
    // teleport.
    rb->SetGravityScale(0.f);
    rb->SetVelocity({1.f, 0.f});
    FixedSteps(5);
    box->transform().SetPosition({20.f, 5.f});
    box->transform().SetRotation(30.f);
    EXPECT_NEAR(rb->position().x, 20.f, 1e-5f); // seen at once
    EXPECT_NEAR(rb->rotation(), 30.f, 1e-4f);
    FixedSteps(1);
    // One step at 1 unit per second adds 0.02 to the new place. A body stepped from its old pose
    // would be near 0.12 instead.
    EXPECT_NEAR(X(box), 20.02f, 1e-4f); // moved on from there, keeping its velocity
    EXPECT_NEAR(Y(box), 5.f, 1e-4f);
    EXPECT_NEAR(box->transform().rotation(), 30.f, 1e-3f);
    // Queries see it there too, before any step.
    box->transform().SetPosition({-7.f, 3.f});
    EXPECT_EQ(Physics2D::OverlapPoint({-7.f, 3.f}), box->GetComponent<Collider2D>());
}

TEST_F(Bodies, ABodyUnderAMovedParentFollowsItAndWritesBackInWorldSpace) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5.f, 5.f});
    GameObject* child = DynamicBox("child", {0.f, 0.f});
    child->transform().SetParent(&parent->transform(), false);
    // The parent is neither turned nor scaled, so a local (1, 0) under (5, 5) must put the body at
    // (6, 5).
    child->transform().SetLocalPosition({1.f, 0.f});
    auto* rb = child->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    FixedSteps(1);
    EXPECT_NEAR(rb->position().x, 6.f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 5.f, 1e-5f);

    // Moving the parent by code carries the child, and so its body.
    parent->transform().SetPosition({10.f, 0.f});
    FixedSteps(1);
    // The local offset of 1 is unchanged, so the parent at x 10 gives 11.
    EXPECT_NEAR(rb->position().x, 11.f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.f, 1e-4f);
    EXPECT_NEAR(X(child), 11.f, 1e-4f);

    // Simulated motion lands in the child's world position; its local one is relative to the parent.
    rb->SetGravityScale(1.f);
    // Half a second of free fall is about 1.28 units, enough to pass the check against -1.
    FixedSteps(25);
    EXPECT_LT(Y(child), -1.f);
    EXPECT_NEAR(X(child), 11.f, 1e-4f);
    // The parent now sits at y 0, so local and world height must agree.
    EXPECT_NEAR(child->transform().localPosition().y, Y(child), 1e-4f);
    EXPECT_NEAR(rb->position().y, Y(child), 1e-4f);
}

TEST_F(Bodies, ASleepingChildStaysAsleepAndInPlaceWhenItsTransformsAreWrittenTheirPresentValues) {
    StaticBox("ground", {0.f, -1.f}, {20.f, 1.f});
    // A flipped, scaled parent at an odd place, as an enemy whose thrown parts lie under it.
    GameObject* parent = GameObject::Create("parent");
    // The z is x / -100, the same relation that the loop below uses when it writes the position
    // again.
    parent->transform().SetPosition({3.3717f, 0.2113f, -0.033717f});
    parent->transform().SetLocalScale({-0.83f, 0.83f, 1.f});
    GameObject* part = DynamicBox("part", {0.f, 0.f}, {0.4f, 0.4f});
    part->transform().SetParent(&parent->transform(), false);
    part->transform().SetLocalPosition({0.37f, 0.61f, 0.f});
    Record(part);
    auto* rb = part->GetComponent<Rigidbody2D>();
    PhysicsWorld& physics = PhysicsWorld::Current();
    int frames = 0;
    // The frame limit keeps a body that never settles from hanging the test; the assertion after
    // the loop then reports it.
    while (rb->IsAwake() && frames++ < 600)
        world.Step();
    ASSERT_TRUE(rb->IsSleeping());
    // The baselines are taken only once the body sleeps, so the teleports and contacts of its
    // settling do not count against the loop.
    const size_t teleports = physics.teleportCount();
    const size_t events = Events().size();
    const Vector3 at = part->transform().position();
    const Vector3 local = part->transform().localPosition();

    for (int frame = 0; frame < 60; ++frame) {
        Transform& p = parent->transform();
        const Vector3 pp = p.position();
        // x and y are the present values, and z is worked out again as 3.3717 / -100 = -0.033717,
        // the value it was placed with up to rounding.
        p.SetPosition({pp.x, pp.y, pp.x / -100.f});
        p.SetRotation(p.rotation());
        p.SetLocalScale(p.localScale());
        Transform& t = part->transform();
        // The world position goes back to a local one through the parent's flipped 0.83 scale,
        // where rounding can change the last bits. Such a difference must not count as a move, or
        // each frame would teleport and wake the body.
        t.SetPosition(t.position());
        t.SetRotation(t.rotation());
        world.Step();
    }
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(physics.teleportCount(), teleports);
    EXPECT_EQ(Events().size(), events);
    const Vector3 now = part->transform().position();
    // Comparing bytes is stricter than a tolerance: a drift of one bit over the 60 frames would
    // fail.
    EXPECT_EQ(std::memcmp(&now, &at, sizeof now), 0);
    const Vector3 nowLocal = part->transform().localPosition();
    EXPECT_EQ(std::memcmp(&nowLocal, &local, sizeof nowLocal), 0);

    // A real move still re-places it and wakes it.
    parent->transform().SetPosition({3.5f, 0.2113f, -0.035f});
    world.Step();
    // One write to the parent must re-place the body once, so the count rises by exactly one.
    EXPECT_EQ(physics.teleportCount(), teleports + 1);
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(Bodies, AChildBodyKeepsItsOwnMotionWhileItsParentBodyMoves) {
    GameObject* parent = DynamicBox("parent", {0.f, 0.f});
    parent->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    parent->GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
    GameObject* child = DynamicBox("child", {0.f, 0.f});
    child->transform().SetParent(&parent->transform(), false);
    // Five units apart, the two boxes cannot touch, so neither can push the other.
    child->transform().SetLocalPosition({0.f, 5.f});
    child->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    FixedSteps(50);
    EXPECT_NEAR(X(parent), 2.f, 1e-3f);
    // With the parent at x 2, staying at world x 0 means that the child's local x has become -2.
    EXPECT_NEAR(X(child), 0.f, 1e-3f); // not dragged along: it is simulated on its own
    EXPECT_NEAR(Y(child), 5.f, 1e-3f);
}

TEST_F(Bodies, ABodyMadeAChildAfterStepsHaveRunIsStillWrittenBackAfterItsParent) {
    // The child's body comes first in body order; only its new parent link puts it after the parent.
    GameObject* child = DynamicBox("child", {0.f, 5.f});
    GameObject* parent = DynamicBox("parent", {0.f, 0.f});
    child->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    parent->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    parent->GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
    FixedSteps(5);
    // Passing true keeps the world pose: the child stays at (0, 5) although the parent has already
    // moved 5 * 0.02 * 2 = 0.2.
    child->transform().SetParent(&parent->transform(), true);
    // The parent covers another 1.8 in these steps, so a child dragged along would miss the 1e-3
    // tolerance by far.
    FixedSteps(45);
    EXPECT_NEAR(X(parent), 2.f, 1e-3f);
    EXPECT_NEAR(X(child), 0.f, 1e-3f); // written before its parent, it would be dragged along
    EXPECT_NEAR(Y(child), 5.f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesMoveByTheirVelocityAndIgnoreGravityAndContacts) {
    StaticBox("wall", {3.f, 0.f}, {1.f, 4.f});
    GameObject* platform = DynamicBox("platform", {0.f, 0.f}, {1.f, 1.f}, RigidbodyType2D::Kinematic);
    auto* rb = platform->GetComponent<Rigidbody2D>();
    EXPECT_TRUE(rb->isKinematic());
    rb->SetVelocity({2.f, 0.f});
    rb->SetAngularVelocity(90.f);
    FixedSteps(50); // 1 s: passes through the static wall
    EXPECT_NEAR(X(platform), 2.f, 1e-3f);
    EXPECT_NEAR(Y(platform), 0.f, 1e-6f);
    EXPECT_NEAR(platform->transform().rotation(), 90.f, 0.01f);

    // It pushes dynamic bodies out of its way.
    GameObject* crate = DynamicBox("crate", {4.f, 0.f});
    crate->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    // Squared up and no longer spinning, the platform meets the crate with a flat face, so their
    // distance can be checked as two half widths.
    platform->transform().SetRotation(0.f);
    rb->SetAngularVelocity(0.f);
    // The velocity of 2 is still set, so the platform goes from x 2 to 4, straight through the
    // wall that spans 2.5 to 3.5.
    FixedSteps(50);
    // Two unit boxes side by side are 1 apart; 0.9 leaves room for a little overlap in the solver.
    EXPECT_GT(X(crate), X(platform) + 0.9f);
    EXPECT_NEAR(X(platform), 4.f, 1e-3f);
}

TEST_F(Bodies, MovePositionGetsAKinematicBodyThereInOneStep) {
    GameObject* lift = DynamicBox("lift", {0.f, 0.f}, {1.f, 1.f}, RigidbodyType2D::Kinematic);
    auto* rb = lift->GetComponent<Rigidbody2D>();
    rb->MovePosition({0.f, 0.5f});
    FixedSteps(1);
    EXPECT_NEAR(Y(lift), 0.5f, 1e-4f);
    // The move must leave no velocity behind, or the lift would coast past its target in the
    // following steps.
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
    // These steps show that the target is used up by one step and not applied again.
    FixedSteps(3);
    EXPECT_NEAR(Y(lift), 0.5f, 1e-4f);
}

TEST_F(Bodies, AForceActsOverTheNextFixedStepAndAnImpulseAtOnce) {
    struct Pusher : Behaviour {
        int frames = 0;
        void Update() override {
            // The counter limits this to the first frame, so the later steps can show whether a
            // single force is applied more than once.
            if (frames++ == 0) GetComponent<Rigidbody2D>()->AddForce({10.f, 0.f});
        }
    };
    GameObject* pushed = DynamicBox("pushed", {0.f, 0.f});
    auto* prb = pushed->GetComponent<Rigidbody2D>();
    prb->SetGravityScale(0.f);
    pushed->AddComponent<Pusher>();
    world.Step(); // Update adds the force; no step yet
    EXPECT_EQ(prb->velocity().x, 0.f);
    FixedSteps(1);
    // With mass 1 this is 10 * 0.02 = 0.2.
    EXPECT_NEAR(prb->velocity().x, 10.f * Time::fixedDeltaTime, 1e-5f); // F / m * dt
    FixedSteps(3);
    // Still 0.2; a force that was not cleared after its step would have brought it to 0.8.
    EXPECT_NEAR(prb->velocity().x, 10.f * Time::fixedDeltaTime, 1e-5f); // applied once only

    GameObject* kicked = DynamicBox("kicked", {0.f, 5.f});
    auto* krb = kicked->GetComponent<Rigidbody2D>();
    krb->SetGravityScale(0.f);
    krb->SetMass(2.f);
    krb->AddForce({10.f, 0.f}, ForceMode2D::Impulse);
    // 10 / 2 = 5, and no step runs between the call and the check.
    EXPECT_NEAR(krb->velocity().x, 5.f, 1e-5f); // J / m, before any step

    // Forces added twice before a step add up; a heavier body gets less from the same force.
    krb->SetVelocity({});
    // The two forces make 20, so mass 2 gains 20 / 2 * 0.02 = 0.2 in one step.
    krb->AddForce({10.f, 0.f});
    krb->AddForce({10.f, 0.f});
    FixedSteps(1);
    EXPECT_NEAR(krb->velocity().x, 20.f / 2.f * Time::fixedDeltaTime, 1e-5f);
}

TEST_F(Bodies, MassIsTheSetValueWhateverTheColliderSize) {
    GameObject* big = DynamicBox("big", {0.f, 0.f}, {4.f, 4.f});
    auto* rb = big->GetComponent<Rigidbody2D>();
    world.Step(2);
    // Taken from its area at density 1, the mass would be 16, so 1 shows that the collider does
    // not decide it.
    EXPECT_FLOAT_EQ(rb->mass(), 1.f);
    rb->SetMass(3.f);
    rb->SetGravityScale(0.f);
    rb->AddForce({3.f, 0.f}, ForceMode2D::Impulse);
    // The impulse of 3 on mass 3 gives 1, which checks that the solver uses the set mass and the
    // getter does not merely repeat it.
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
    // From here the collider's area and density replace the mass of 3 set above.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 16.f, 1e-3f); // density 1 over 4 x 4
}

TEST_F(Bodies, FreezeConstraintsHoldRotationAndPositionAxes) {
    StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    // A tilted box lands on a corner: free, it tips over; frozen, it keeps its angle.
    GameObject* free = DynamicBox("free", {-2.f, 2.f});
    free->transform().SetRotation(30.f);
    // Same height and same tilt as the free box, so the constraint is the only difference that
    // matters. Four units apart, they do not meet.
    GameObject* held = DynamicBox("held", {2.f, 2.f});
    held->transform().SetRotation(30.f);
    held->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    EXPECT_TRUE(held->GetComponent<Rigidbody2D>()->freezeRotation());
    FixedSteps(100);
    // A box lying on a face is at a multiple of 90 degrees, at least 30 away from where this one
    // started, so 10 is a wide margin.
    EXPECT_GT(std::fabs(free->transform().rotation() - 30.f), 10.f);
    EXPECT_NEAR(held->transform().rotation(), 30.f, 1e-3f);

    GameObject* rail = DynamicBox("rail", {0.f, 10.f});
    auto* rb = rail->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    rb->SetVelocity({3.f, 0.f});
    FixedSteps(50);
    EXPECT_NEAR(Y(rail), 10.f, 1e-4f); // no fall
    EXPECT_NEAR(X(rail), 3.f, 1e-3f);
    // The new value replaces the old one instead of adding to it: x is now held in spite of the
    // velocity of 3, and y is free again, so the box falls about 1.28.
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    FixedSteps(25);
    EXPECT_NEAR(X(rail), 3.f, 1e-4f);
    EXPECT_LT(Y(rail), 9.f);
}

TEST_F(Bodies, GravityIsSettableAndScaledPerBody) {
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0.f, -9.81f}));
    GameObject* a = DynamicBox("a", {0.f, 0.f});
    GameObject* b = DynamicBox("b", {5.f, 0.f});
    b->GetComponent<Rigidbody2D>()->SetGravityScale(2.f);
    Physics2D::SetGravity({0.f, -20.f});
    FixedSteps(10);
    // Ten steps are 0.2 s: 0.2 * 20 = 4, and the body with scale 2 gets twice that.
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().y, -4.f, 1e-3f);
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().y, -8.f, 1e-3f);
    Physics2D::SetGravity({3.f, 0.f});
    FixedSteps(10);
    // 0.2 s at 3 gives 0.6, so bodies that already exist follow a later change of gravity too.
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().x, 0.6f, 1e-3f);
    // A fresh world starts from the default again.
    World::Reset();
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0.f, -9.81f}));
}

TEST_F(Bodies, DeactivatingTakesTheBodyOutAndActivatingPutsItBackWithItsVelocity) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 5.f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    FixedSteps(10);
    // Height and velocity are kept here because both must be unchanged when the box comes back.
    const float y = Y(box);
    const Vector2 v = rb->velocity();
    ASSERT_LT(v.y, -1.f);

    box->SetActive(false);
    FixedSteps(20);
    EXPECT_EQ(Y(box), y); // frozen where it was
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, y}), nullptr);
    // The ground is a collider without a Rigidbody2D and is not counted, so taking the box out
    // leaves zero.
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0u);

    box->SetActive(true);
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-5f);
    FixedSteps(1);
    EXPECT_LT(Y(box), y);

    // The static side: deactivating the ground lets things fall through, activating stops them.
    world.StepSeconds(1.f);
    // The ground's top is at 0.5 and the box's half height is 0.5, so it rests at 1.
    ASSERT_NEAR(Y(box), 1.f, 0.05f);
    ground->SetActive(false);
    FixedSteps(10);
    // Ten steps of free fall are 0.02² * 9.81 * 55 = 0.216, which takes the box to about 0.78. One
    // left asleep on its missing support would still be at 1.
    EXPECT_LT(Y(box), 0.85f); // woken and falling
    ground->SetActive(true);
    // The box has sunk into the space of the ground, so it is lifted clear to land on the top
    // again. Falling 2 units takes under 0.65 s of the 1.5 s given.
    box->transform().SetPosition({0.f, 3.f});
    world.StepSeconds(1.5f);
    EXPECT_NEAR(Y(box), 1.f, 0.05f);
}

TEST_F(Bodies, SimulatedOffKeepsTheBodyOutOfTheSimulation) {
    GameObject* box = DynamicBox("box", {0.f, 5.f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetSimulated(false);
    FixedSteps(10);
    // Compared exactly, since a body outside the simulation must be neither stepped nor written
    // back.
    EXPECT_EQ(Y(box), 5.f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 5.f}), nullptr);
    rb->SetSimulated(true);
    FixedSteps(10);
    EXPECT_LT(Y(box), 5.f);
}

TEST_F(Bodies, DestroyingABodyRemovesItFromTheSimulation) {
    GameObject* box = DynamicBox("box", {0.f, 5.f});
    FixedSteps(2);
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 1u);
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1u);
    Destroy(box);
    // Destroy takes effect at the end of a frame, so the counts are read after one.
    world.Step();
    EXPECT_EQ(PhysicsWorld::Current().bodyCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0u);
    // The engine's own counts could drop while the Box2D body lived on, so the underlying world is
    // asked as well.
    EXPECT_EQ(PhysicsWorld::Current().b2world().GetBodyCount(), 1); // the world body
}

TEST_F(Bodies, ScaleScalesShapesWithAbsoluteValuesAndAFlipMirrorsTheOffset) {
    GameObject* go = StaticBox("box", {10.f, 0.f}, {1.f, 1.f});
    auto* box = go->GetComponent<BoxCollider2D>();
    box->SetOffset({1.f, 0.5f});
    // The offset becomes (1 * -2, 0.5 * 3) = (-2, 1.5), which puts the centre at (8, 1.5). The
    // size takes the absolute values, 2 by 3.
    go->transform().SetLocalScale({-2.f, 3.f, 1.f});
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center().x, 8.f, 1e-4f); // offset x mirrored and scaled
    EXPECT_NEAR(b.center().y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.f, 1e-4f);
    EXPECT_NEAR(b.size().y, 3.f, 1e-4f);

    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetLocalScale({0.5f, -2.f, 1.f});
    ball->AddComponent<CircleCollider2D>()->SetRadius(1.f);
    // The larger factor is |-2| = 2, so the radius is 2 and the width 4.
    EXPECT_NEAR(ball->GetComponent<Collider2D>()->bounds().size().x, 4.f, 1e-4f); // radius x max(|sx|, |sy|)

    // A parent's scale counts too.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale({2.f, 2.f, 1.f});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({5.f, 0.f});
    child->AddComponent<BoxCollider2D>();
    const Bounds2D cb = child->GetComponent<Collider2D>()->bounds();
    // The parent's factor of 2 applies to both the child's position, 5 * 2 = 10, and its unit box.
    EXPECT_NEAR(cb.center().x, 10.f, 1e-4f);
    EXPECT_NEAR(cb.size().x, 2.f, 1e-4f);

    // Edits after creation take effect.
    box->SetSize({2.f, 2.f});
    // The object's x scale is still -2, so the new width is 2 * 2 = 4.
    EXPECT_NEAR(box->bounds().size().x, 4.f, 1e-4f);
}

TEST_F(Bodies, CapsulesRestOnEdgesWhichAreSolidFromBothSides) {
    GameObject* floor = GameObject::Create("floor");
    floor->AddComponent<EdgeCollider2D>()->SetPoints({{-5.f, 0.f}, {0.f, 0.f}, {5.f, 0.f}});
    // Three points in a chain make two segments.
    EXPECT_EQ(floor->GetComponent<EdgeCollider2D>()->edgeCount(), 2);
    GameObject* pill = GameObject::Create("pill");
    pill->transform().SetPosition({1.f, 3.f});
    pill->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.5f});
    // With rotation frozen the capsule stays upright, so it comes to rest at half its height,
    // 0.75.
    pill->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    world.StepSeconds(2.f);
    EXPECT_NEAR(Y(pill), 0.75f, 0.03f);

    // From below, an edge stops things too.
    GameObject* riser = DynamicBall("riser", {-3.f, -3.f}, 0.25f);
    auto* rb = riser->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    // The ball's top has 2.75 units to go and gets there after about 0.69 s. With nothing in its
    // way it would be at y 3 after the 1.5 s.
    rb->SetVelocity({0.f, 4.f});
    Record(riser);
    world.StepSeconds(1.5f);
    EXPECT_TRUE(Has("riser.CollisionEnter(floor)"));
    EXPECT_LT(Y(riser), 0.f);
}

TEST_F(Bodies, ColliderAddedBeforeOrAfterTheBodyEndsUpOnIt) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<BoxCollider2D>();
    auto* rbA = a->AddComponent<Rigidbody2D>(); // after the collider
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({3.f, 0.f});
    auto* rbB = b->AddComponent<Rigidbody2D>();
    b->AddComponent<BoxCollider2D>(); // before
    // Both links are checked before any step has run, so attaching must not wait for the
    // simulation.
    EXPECT_EQ(a->GetComponent<Collider2D>()->attachedRigidbody(), rbA);
    EXPECT_EQ(b->GetComponent<Collider2D>()->attachedRigidbody(), rbB);
    FixedSteps(10);
    EXPECT_LT(Y(a), -0.1f);
    EXPECT_LT(Y(b), -0.1f);
    EXPECT_EQ(rbA->attachedColliderCount(), 1);
}

TEST_F(Bodies, ChildCollidersAreFixturesOfTheBodyAndFollowLocalMovesAndReparenting) {
    GameObject* hero = DynamicBox("hero", {0.f, 0.f});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    GameObject* sword = GameObject::Create("sword", &hero->transform());
    sword->transform().SetLocalPosition({2.f, 0.f});
    auto* blade = sword->AddComponent<BoxCollider2D>();
    blade->SetSize({0.5f, 0.5f});
    EXPECT_EQ(blade->attachedRigidbody(), rb);
    // The hero's own box and the blade.
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    EXPECT_EQ(Physics2D::OverlapPoint({2.f, 0.f}), blade);

    // Moved by code relative to the body: the fixture moves with it.
    sword->transform().SetLocalPosition({0.f, 2.f});
    EXPECT_EQ(Physics2D::OverlapPoint({2.f, 0.f}), nullptr);
    // No step runs between the local move and the queries, so the fixture must be in its new place
    // by the time a query looks.
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 2.f}), blade);
    // The body turning carries it round (a weightless blade keeps the centre of mass at the origin).
    blade->SetDensity(0.f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 0.f, 1e-5f);
    // Drag would slow the turn and leave the hero short of 90 degrees after one second.
    rb->SetAngularDrag(0.f);
    rb->SetAngularVelocity(90.f);
    FixedSteps(50);
    EXPECT_NEAR(hero->transform().rotation(), 90.f, 0.1f); // the body's rotation written back
    EXPECT_NEAR(X(hero), 0.f, 1e-4f);
    // The local offset (0, 2) turned by 90 degrees counterclockwise is (-2, 0).
    EXPECT_NEAR(X(sword), -2.f, 0.01f);
    EXPECT_NEAR(blade->bounds().center().x, -2.f, 0.01f);
    EXPECT_NEAR(blade->bounds().center().y, 0.f, 0.01f);

    // Re-parented away from the body, it is static where it is; under another body, part of that one.
    sword->transform().SetParent(nullptr);
    EXPECT_EQ(blade->attachedRigidbody(), nullptr);
    FixedSteps(1);
    EXPECT_EQ(rb->attachedColliderCount(), 1);
    GameObject* other = DynamicBox("other", {10.f, 0.f});
    sword->transform().SetParent(&other->transform());
    EXPECT_EQ(blade->attachedRigidbody(), other->GetComponent<Rigidbody2D>());
    // The blade kept its world place when it changed parents, so these 25 steps lower it with the
    // new body by about 1.28 from y 0.
    FixedSteps(25);
    EXPECT_LT(Y(sword), -0.5f); // falls with its new body
    EXPECT_EQ(other->GetComponent<Rigidbody2D>()->attachedColliderCount(), 2);
}

TEST_F(Bodies, RigidbodyPositionAndRotationSettersMoveBodyAndTransformTogether) {
    GameObject* box = DynamicBox("box", {0.f, 0.f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    // Depth is set first, so the checks can show that the 2D setters leave it alone.
    box->transform().SetPosition({0.f, 0.f, 3.f});
    rb->SetPosition({4.f, -2.f});
    rb->SetRotation(45.f);
    EXPECT_EQ(box->transform().position(), (Vector3{4.f, -2.f, 3.f})); // z kept
    EXPECT_NEAR(box->transform().rotation(), 45.f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({4.f, -2.f}), box->GetComponent<Collider2D>());
    // Nothing drives the body, so a disagreement between body and transform would show as a jump
    // in these steps.
    FixedSteps(2);
    EXPECT_NEAR(rb->position().x, 4.f, 1e-5f);
    EXPECT_EQ(box->transform().position().z, 3.f);
}

TEST_F(Bodies, TwoWorldsOnTwoThreadsSimulateIndependently) {
    // Each call makes its own Scenario on the thread it runs on and returns a plain float, so no
    // object leaves its world.
    auto fall = [](float gravity) {
        Scenario w;
        // Gravity is set after the Scenario exists, because a fresh world starts from the default.
        Physics2D::SetGravity({0.f, gravity});
        StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
        GameObject* box = DynamicBox("box", {0.f, 5.f});
        Record(box);
        w.StepSeconds(0.5f);
        return Y(box);
    };
    float here = 0.f, a = 0.f, b = 0.f;
    here = fall(-9.81f);
    std::thread t1([&] { a = fall(-9.81f); });
    std::thread t2([&] { b = fall(-2.f); });
    // Both threads write to locals of this test, so they are joined before the values are read.
    t1.join();
    t2.join();
    // Exact equality: a world on another thread must give the same bits as the run on this one.
    EXPECT_EQ(a, here);
    // Over 25 steps the falls are about 1.28 and 0.26, a gap just above 1. Gravity shared between
    // the worlds would spoil it.
    EXPECT_GT(b, a + 1.f);
}

} // namespace
