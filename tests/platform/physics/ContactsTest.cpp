// Contact delivery: after the step, to both sides and to the body's object; never to destroyed or
// inactive objects; Exit when a collider leaves while touching; triggers switched at run time.
#include "support/PhysicsFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;
using testing_support::Scenario;

namespace {

class Contacts : public ::testing::Test {
  protected:
    void SetUp() override { Events().clear(); }
    Scenario world;
};

TEST_F(Contacts, FallingBodyLandsAndBothSidesHearEnterAfterTheStepThenExitWhenItLeaves) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 3.f});
    Recorder* groundRec = Record(ground);
    Recorder* boxRec = Record(box);

    ASSERT_TRUE(world.StepUntil([] { return Has("box.CollisionEnter(ground)"); }, 300));
    EXPECT_TRUE(Has("ground.CollisionEnter(box)"));
    EXPECT_EQ(Count("box.CollisionEnter(ground)"), 1);
    EXPECT_FALSE(groundRec->sawLockedWorld);
    EXPECT_FALSE(boxRec->sawLockedWorld);

    // What the box saw: the ground, its contact points on the ground's top, the normal towards the box.
    ASSERT_EQ(boxRec->enters.size(), 1u);
    const Collision2D& seen = boxRec->enters[0];
    EXPECT_EQ(seen.gameObject, ground);
    EXPECT_EQ(seen.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(seen.otherCollider, box->GetComponent<Collider2D>());
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_EQ(seen.otherRigidbody, box->GetComponent<Rigidbody2D>());
    ASSERT_GT(seen.contactCount(), 0);
    EXPECT_NEAR(seen.GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_GT(seen.GetContact(0).normal.y, 0.99f);
    EXPECT_GT(seen.relativeVelocity.y, 5.f); // it was falling at ~7 m/s: the ground comes at it
    // And the ground's side mirrors it.
    ASSERT_EQ(groundRec->enters.size(), 1u);
    EXPECT_EQ(groundRec->enters[0].gameObject, box);
    EXPECT_EQ(groundRec->enters[0].rigidbody, box->GetComponent<Rigidbody2D>());
    EXPECT_LT(groundRec->enters[0].GetContact(0).normal.y, -0.99f);
    EXPECT_LT(groundRec->enters[0].relativeVelocity.y, -5.f);

    world.StepSeconds(1.f);
    EXPECT_NEAR(Y(box), 1.f, 0.05f); // resting on the top face
    EXPECT_FALSE(Has("box.CollisionExit(ground)"));
    EXPECT_TRUE(box->GetComponent<Collider2D>()->IsTouching(ground->GetComponent<Collider2D>()));

    box->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 10.f});
    ASSERT_TRUE(world.StepUntil([] { return Has("box.CollisionExit(ground)"); }, 30));
    EXPECT_TRUE(Has("ground.CollisionExit(box)"));
    EXPECT_EQ(Count("box.CollisionEnter(ground)"), 1);
    EXPECT_FALSE(box->GetComponent<Collider2D>()->IsTouching(ground->GetComponent<Collider2D>()));
}

TEST_F(Contacts, AStaticBodyMovedOntoASleepingBodyIsNoticed) {
    GameObject* sleeper = DynamicBox("sleeper", {0.f, 0.f});
    sleeper->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    sleeper->GetComponent<Collider2D>()->SetIsTrigger(true);
    GameObject* zone = StaticBox("zone", {5.f, 0.f}, {1.f, 1.f}, true);
    zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Record(zone);
    world.StepSeconds(1.f);
    ASSERT_TRUE(sleeper->GetComponent<Rigidbody2D>()->IsSleeping());
    zone->transform().SetPosition({0.2f, 0.f});
    world.Step(2);
    EXPECT_EQ(Count("zone.TriggerEnter(sleeper)"), 1);
}

TEST_F(Contacts, TheBodysObjectOnAParentHearsContactsOfItsChildColliders) {
    StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* hero = GameObject::Create("hero");
    hero->transform().SetPosition({0.f, 4.f});
    auto* rb = hero->AddComponent<Rigidbody2D>();
    GameObject* feet = GameObject::Create("feet", &hero->transform());
    feet->transform().SetLocalPosition({0.f, -1.f});
    auto* feetBox = feet->AddComponent<BoxCollider2D>();
    Record(hero);
    Record(feet);

    world.StepSeconds(2.f);
    EXPECT_TRUE(Has("hero.CollisionEnter(ground)"));
    EXPECT_TRUE(Has("feet.CollisionEnter(ground)"));
    EXPECT_EQ(feetBox->attachedRigidbody(), rb);
    EXPECT_NEAR(Y(hero), 2.f, 0.05f); // feet rest on the ground, the body one unit above them
    EXPECT_NEAR(Y(feet), 1.f, 0.05f);
}

TEST_F(Contacts, DestroyingTheOtherSideInAnEnterHandlerDropsItsDelivery) {
    // The ground is created first, so its side hears the pair first.
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 2.f});
    Recorder* groundRec = Record(ground);
    Record(box);
    groundRec->onCollisionEnter = [](const Collision2D& c) { Destroy(c.gameObject); };

    ASSERT_TRUE(world.StepUntil([] { return Has("ground.CollisionEnter(box)"); }, 300));
    EXPECT_FALSE(Has("box.CollisionEnter(ground)")); // destroyed before its turn
    // The box goes at the end of this frame; the ground hears it leave, the box hears nothing.
    world.Step();
    EXPECT_EQ(Count("ground.CollisionExit(box)"), 1);
    EXPECT_EQ(GameObject::Find("box"), nullptr);
    // Later steps never mention it again (its memory is gone now).
    const auto before = Events();
    world.StepSeconds(0.5f);
    EXPECT_EQ(Events(), before);
}

TEST_F(Contacts, DestroyingItselfInAnEnterHandlerDropsTheOtherSidesDelivery) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 2.f});
    Recorder* groundRec = Record(ground);
    Record(box);
    groundRec->onCollisionEnter = [ground](const Collision2D&) { Destroy(ground); };

    ASSERT_TRUE(world.StepUntil([] { return Has("ground.CollisionEnter(box)"); }, 300));
    EXPECT_FALSE(Has("box.CollisionEnter(ground)"));
    world.Step();
    // The box never heard Enter, so it hears no Exit either, and it falls through.
    EXPECT_FALSE(Has("box.CollisionExit(ground)"));
    const float y = Y(box);
    world.StepSeconds(0.5f);
    EXPECT_LT(Y(box), y - 0.5f);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(Contacts, TheSecondSideDestroyingTheFirstStillLetsTheFirstHearExit) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 2.f});
    Record(ground);
    Recorder* boxRec = Record(box);
    boxRec->onCollisionEnter = [](const Collision2D& c) { Destroy(c.gameObject); };

    ASSERT_TRUE(world.StepUntil([] { return Has("box.CollisionEnter(ground)"); }, 300));
    EXPECT_TRUE(Has("ground.CollisionEnter(box)"));
    world.Step();
    EXPECT_TRUE(Has("box.CollisionExit(ground)"));
    EXPECT_FALSE(Has("ground.CollisionExit(box)"));
}

TEST_F(Contacts, AnObjectDestroyedBeforeTheStepHearsNothingAndIsNotHeard) {
    StaticBox("zone", {0.f, 0.f}, {4.f, 4.f}, true);
    Record(GameObject::Find("zone"));
    GameObject* ball = DynamicBall("ball", {0.f, 0.f});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    Record(ball);
    Destroy(ball);
    world.Step(5);
    EXPECT_TRUE(Events().empty());
}

TEST_F(Contacts, AnObjectDestroyedInFixedUpdateIsOutBeforeThatStep) {
    struct SelfDestruct : Behaviour {
        void FixedUpdate() override { Destroy(gameObject()); }
    };
    StaticBox("zone", {0.f, 0.f}, {4.f, 4.f}, true);
    Record(GameObject::Find("zone"));
    GameObject* ball = DynamicBall("ball", {0.f, 0.f});
    Record(ball);
    ball->AddComponent<SelfDestruct>();
    world.Step(6);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(GameObject::Find("ball"), nullptr);
}

TEST_F(Contacts, TriggersReportEnterStayEveryStepAndExit) {
    GameObject* zone = StaticBox("zone", {0.f, 0.f}, {2.f, 2.f}, true);
    GameObject* ball = DynamicBall("ball", {-3.f, 0.f}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetVelocity({5.f, 0.f}); // 0.1 per step; the zone spans x -1..1
    Record(zone);
    Record(ball);
    int steps = 0;
    World::Current().AddSystem(FramePhase::FixedStep, [&steps] { ++steps; });

    ASSERT_TRUE(world.StepUntil([] { return Has("zone.TriggerEnter(ball)"); }, 120));
    EXPECT_TRUE(Has("ball.TriggerEnter(zone)"));
    EXPECT_FALSE(Has("zone.TriggerStay(ball)")); // Stay starts with the next step
    const int enteredAt = steps;
    ASSERT_TRUE(world.StepUntil([] { return Has("zone.TriggerExit(ball)"); }, 120));
    EXPECT_TRUE(Has("ball.TriggerExit(zone)"));
    // Every step in between reported Stay to both sides.
    const int stays = Count("zone.TriggerStay(ball)");
    EXPECT_EQ(stays, steps - enteredAt - 1);
    EXPECT_GE(stays, 20); // ~2.5 units at 0.1 per step
    EXPECT_EQ(Count("ball.TriggerStay(zone)"), stays);
    EXPECT_FALSE(Has("zone.CollisionEnter(ball)"));
    EXPECT_NEAR(rb->velocity().x, 5.f, 1e-4f); // triggers do not push
}

// Contact calls reach the components whose class has the hook, also through a base class, in the order they
// were added; components without it are passed over.
TEST_F(Contacts, ContactHooksReachEveryComponentThatHasThemAlsoThroughABaseClass) {
    struct StayOnly : Behaviour {
        void OnTriggerStay2D(Collider2D*) override { Events().push_back("stayOnly"); }
    };
    struct Heir : Recorder {};
    GameObject* zone = StaticBox("zone", {0.f, 0.f}, {2.f, 2.f}, true);
    zone->AddComponent<Behaviour>();
    zone->AddComponent<StayOnly>();
    zone->AddComponent<Heir>();
    GameObject* ball = DynamicBall("ball", {-3.f, 0.f}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetVelocity({5.f, 0.f});

    ASSERT_TRUE(world.StepUntil([] { return Has("zone.TriggerExit(ball)"); }, 120));
    EXPECT_EQ(Count("zone.TriggerEnter(ball)"), 1);
    const int stays = Count("zone.TriggerStay(ball)");
    EXPECT_GE(stays, 20);
    EXPECT_EQ(Count("stayOnly"), stays);
    for (size_t i = 0; i + 1 < Events().size(); ++i) {
        if (Events()[i + 1] == "zone.TriggerStay(ball)") {
            EXPECT_EQ(Events()[i], "stayOnly") << "added first, heard first";
        }
    }
}

TEST_F(Contacts, SwitchingIsTriggerAtRunTimeSwitchesTheKindOfEvents) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f}, true);
    GameObject* box = DynamicBox("box", {0.f, 2.f});
    Record(ground);
    Record(box);

    // A trigger: the box falls into it and through it.
    ASSERT_TRUE(world.StepUntil([] { return Has("box.TriggerEnter(ground)"); }, 300));
    EXPECT_TRUE(Has("ground.TriggerEnter(box)"));
    ASSERT_TRUE(world.StepUntil([] { return Has("box.TriggerExit(ground)"); }, 300));
    EXPECT_FALSE(Has("box.CollisionEnter(ground)"));

    // Solid now: a new box lands on it.
    Events().clear();
    ground->GetComponent<Collider2D>()->SetIsTrigger(false);
    GameObject* second = DynamicBox("second", {0.f, 2.f});
    Record(second);
    ASSERT_TRUE(world.StepUntil([] { return Has("second.CollisionEnter(ground)"); }, 300));
    world.StepSeconds(0.5f);
    EXPECT_NEAR(Y(second), 1.f, 0.05f);
    EXPECT_FALSE(Has("second.TriggerEnter(ground)"));

    // Back to a trigger while it rests there: the collision ends, the overlap is a trigger now.
    Events().clear();
    ground->GetComponent<Collider2D>()->SetIsTrigger(true);
    ASSERT_TRUE(world.StepUntil([] { return Has("second.CollisionExit(ground)"); }, 10));
    EXPECT_TRUE(Has("ground.CollisionExit(second)"));
    EXPECT_TRUE(Has("second.TriggerEnter(ground)"));
    EXPECT_TRUE(Has("ground.TriggerEnter(second)"));
    ASSERT_TRUE(world.StepUntil([] { return Has("second.TriggerExit(ground)"); }, 300));
    EXPECT_LT(Y(second), 0.f); // and it fell through
}

TEST_F(Contacts, SwitchingATriggerOffWhileOverlappingTurnsTheOverlapIntoACollision) {
    GameObject* zone = StaticBox("zone", {0.f, 0.f}, {4.f, 1.f}, true);
    GameObject* ball = DynamicBall("ball", {0.f, 0.6f});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    Record(zone);
    Record(ball);
    ASSERT_TRUE(world.StepUntil([] { return Has("ball.TriggerEnter(zone)"); }, 10));
    zone->GetComponent<Collider2D>()->SetIsTrigger(false);
    ASSERT_TRUE(world.StepUntil([] { return Has("ball.CollisionEnter(zone)"); }, 10));
    EXPECT_TRUE(Has("ball.TriggerExit(zone)"));
    EXPECT_TRUE(Has("zone.TriggerExit(ball)"));
    EXPECT_TRUE(Has("zone.CollisionEnter(ball)"));
    // Exit of the old kind comes before Enter of the new one.
    const auto& ev = Events();
    const auto exitAt = std::find(ev.begin(), ev.end(), "ball.TriggerExit(zone)");
    const auto enterAt = std::find(ev.begin(), ev.end(), "ball.CollisionEnter(zone)");
    EXPECT_LT(exitAt, enterAt);
}

TEST_F(Contacts, DisablingATouchingColliderSendsExitToBothSidesAtOnce) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 1.f});
    Record(ground);
    Record(box);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Has("box.CollisionEnter(ground)"));

    box->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_TRUE(Has("box.CollisionExit(ground)"));
    EXPECT_TRUE(Has("ground.CollisionExit(box)"));
    world.StepSeconds(0.5f);
    EXPECT_LT(Y(box), 0.f); // no collider: it falls through

    // Enabled again (inside the ground now): it touches again.
    Events().clear();
    box->transform().SetPosition({0.f, 1.f});
    box->GetComponent<Collider2D>()->SetEnabled(true);
    ASSERT_TRUE(world.StepUntil([] { return Has("box.CollisionEnter(ground)"); }, 10));
    EXPECT_TRUE(Has("ground.CollisionEnter(box)"));
}

TEST_F(Contacts, DeactivatingAnObjectSendsExitOnlyToTheOtherSideAndActivatingComesBack) {
    GameObject* zone = StaticBox("zone", {0.f, 0.f}, {2.f, 2.f}, true);
    GameObject* ball = DynamicBall("ball", {0.f, 0.f});
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    Record(zone);
    Record(ball);
    world.Step(3);
    ASSERT_TRUE(Has("ball.TriggerEnter(zone)"));

    Events().clear();
    ball->SetActive(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"zone.TriggerExit(ball)"}));
    world.Step(10);
    EXPECT_EQ(Events().size(), 1u); // nothing while it is away
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 0.f}, LayerMask::GetMask("Default")), zone->GetComponent<Collider2D>());

    ball->SetActive(true);
    ASSERT_TRUE(world.StepUntil([] { return Has("ball.TriggerEnter(zone)"); }, 10));
    EXPECT_TRUE(Has("zone.TriggerEnter(ball)"));
}

TEST_F(Contacts, DestroyingATouchingObjectAtTheEndOfTheFrameSendsExitToTheOtherSide) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 1.f});
    Recorder* groundRec = Record(ground);
    Record(box);
    world.StepSeconds(0.5f);
    ASSERT_TRUE(Has("ground.CollisionEnter(box)"));
    // The handler may look at the leaving object: it is still there while its Exit goes out.
    std::string seenName;
    struct ExitReader : Behaviour {
        std::string* out;
        void OnCollisionExit2D(const Collision2D& c) override {
            *out = c.gameObject->name() + "/" + c.collider->gameObject()->name();
        }
    };
    ground->AddComponent<ExitReader>()->out = &seenName;
    (void)groundRec;

    Destroy(box);
    world.Step();
    EXPECT_TRUE(Has("ground.CollisionExit(box)"));
    EXPECT_FALSE(Has("box.CollisionExit(ground)"));
    EXPECT_EQ(seenName, "box/box");
}

TEST_F(Contacts, RemovingTheBodyLeavesItsCollidersStaticWithoutSpuriousEvents) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {10.f, 1.f});
    GameObject* box = DynamicBox("box", {0.f, 1.f});
    Record(ground);
    Record(box);
    world.StepSeconds(0.5f);
    ASSERT_EQ(Count("box.CollisionEnter(ground)"), 1);
    Destroy(box->GetComponent<Rigidbody2D>());
    world.StepSeconds(0.5f);
    // Static against static: the contact ends.
    EXPECT_EQ(Count("box.CollisionExit(ground)"), 1);
    EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    const float y = Y(box);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Y(box), y);
}

TEST_F(Contacts, TheSameRunDeliversTheSameEventsInTheSameOrder) {
    auto run = [] {
        Scenario w;
        Events().clear();
        StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
        Record(GameObject::Find("ground"));
        for (int i = 0; i < 6; ++i) {
            GameObject* b = DynamicBox("b" + std::to_string(i), {-5.f + 2.f * i, 2.f + 0.7f * i}, {0.8f, 0.8f});
            b->transform().SetRotation(10.f * i);
            Record(b);
        }
        w.StepSeconds(3.f);
        return Events();
    };
    const auto first = run();
    EXPECT_GE(first.size(), 12u);
    EXPECT_EQ(run(), first);
}

TEST_F(Contacts, PairsThatTouchInTheSameStepAreDeliveredInTheOrderTheirCollidersWereMade) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {40.f, 1.f});
    Recorder* groundRec = Record(ground);
    // Made right to left and far apart, so neither place nor Box2D's own order matches the creation order.
    constexpr int kBoxes = 10;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i)
        boxes.push_back(DynamicBox("b" + std::to_string(i), {15.f - 3.f * static_cast<float>(i), 2.f}));
    ASSERT_TRUE(world.StepUntil([&] { return groundRec->enters.size() == static_cast<size_t>(kBoxes); }, 120));
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_EQ(groundRec->enters[static_cast<size_t>(i)].gameObject, boxes[static_cast<size_t>(i)]) << i;
    // They landed together: one step delivered them all.
    EXPECT_EQ(Count("ground.CollisionEnter(b0)"), 1);
    // The ground's collider leaving owes all of them an Exit: they go out in the same order.
    Destroy(ground->GetComponent<Collider2D>());
    world.Step();
    std::vector<std::string> exits;
    for (const std::string& e : Events())
        if (e.rfind("ground.CollisionExit(", 0) == 0) exits.push_back(e);
    ASSERT_EQ(exits.size(), static_cast<size_t>(kBoxes));
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_EQ(exits[static_cast<size_t>(i)], "ground.CollisionExit(b" + std::to_string(i) + ")");
}

} // namespace
