// Layers: names and masks, and the collision matrix (also changed while things touch).
#include "support/PhysicsFixture.h"

#include "support/Scenario.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace physics_test;
using testing_support::Scenario;

namespace {

// These tests check layer names, the masks built from them, and which layers collide. Each builds
// a small scene in the fixture's world, records the objects it cares about, steps the simulation,
// then reads heights and searches the event list for strings such as
// "crate.CollisionEnter(ground)". That list is reached through a free function, not the fixture,
// so setup empties it, or an entry recorded earlier could satisfy a check. Setup also names layers
// 8 and 10, which the tests look up by name. Ground boxes are centred at y = 0 and 1 high, so a
// crate at rest has its centre at 1.
class Layers : public ::testing::Test {
  protected:
    void SetUp() override {
        Events().clear();
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(10, "Ghost");
    }
    Scenario world;
};

TEST_F(Layers, NamesMapToNumbersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    // An unknown name and an empty one both give -1, so callers must check the result before
    // shifting by it.
    EXPECT_EQ(LayerMask::NameToLayer("Nothing Such"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "Ghost");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // A number past the last layer, 31, gives an empty name, just like an unnamed layer such as 3.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Ground"), 1 << 8);
    // A name without a layer adds no bit, so the result is 256 + 1024 = 1280 and the -1 from the
    // lookup never reaches the mask.
    EXPECT_EQ(LayerMask::GetMask("Ground", "Ghost", "Nothing Such"), (1 << 8) | (1 << 10));
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ghost"}), 1 | (1 << 10));
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"UI"}), 1 << 5);
    const LayerMask mask = LayerMask::GetMask("Ground");
    EXPECT_EQ(mask.value, 1 << 8);
    EXPECT_EQ(static_cast<int>(mask), 1 << 8);
}

// A table is applied whole or not at all. Every bad table opens with the valid row for layer 12,
// so a loader that wrote rows before finding the bad one would fail here.
TEST_F(Layers, ATableNamesItsLayersAtTheirNumbersOrNoneAtAll) {
    struct Case {
        const char* what;
        std::vector<LayerName> table;
        bool named;
    };
    // The sound table repeats "Ground" at 8, where setup already put it: the same name at the same
    // number is no conflict.
    const Case cases[] = {
        {"sound", {{12, "Ragdoll"}, {31, "Last"}, {8, "Ground"}}, true},
        {"a built-in layer", {{12, "Ragdoll"}, {7, "Low"}}, false},
        {"past the last layer", {{12, "Ragdoll"}, {32, "High"}}, false},
        {"one layer twice", {{12, "Ragdoll"}, {12, "Corpse"}}, false},
        {"one name twice", {{12, "Ragdoll"}, {13, "Ragdoll"}}, false},
        {"no name", {{12, "Ragdoll"}, {13, ""}}, false},
        {"a layer named otherwise already", {{12, "Ragdoll"}, {10, "Loot"}}, false},
        {"a name on another layer already", {{12, "Ragdoll"}, {11, "Ghost"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Names outlive a pass of the loop. Without this, the "Ragdoll" set by the first case
        // would still be found at 12 when later cases expect -1.
        LayerMask::SetLayerName(12, "");
        LayerMask::SetLayerName(31, "");
        // Taken before the table is applied, since this check judges the table by itself.
        const bool sound = LayerMask::TableProblem(c.table).empty();
        EXPECT_EQ(LayerMask::NameLayers(c.table), c.named);
        EXPECT_EQ(LayerMask::NameToLayer("Ragdoll"), c.named ? 12 : -1);
        EXPECT_EQ(LayerMask::LayerToName(10), "Ghost");
        EXPECT_EQ(LayerMask::LayerToName(31), c.named ? "Last" : "");
        // The two cases with "already" in their text are sound as tables and clash only with names
        // given earlier, so only applying them fails. Rewording those texts would change what is
        // expected here.
        EXPECT_EQ(sound, c.named || std::string(c.what).find("already") != std::string::npos);
    }
}

// The ghost and the crate fall onto the same ground, 6 apart so they never meet; only the ghost's
// layer is paired off with the ground's.
TEST_F(Layers, IgnoredLayerPairsPassThroughEachOtherAndOthersStillCollide) {
    const int groundLayer = LayerMask::NameToLayer("Ground");
    const int ghostLayer = LayerMask::NameToLayer("Ghost");
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
    ground->SetLayer(groundLayer);
    GameObject* ghost = DynamicBox("ghost", {-3.f, 2.f});
    ghost->SetLayer(ghostLayer);
    GameObject* crate = DynamicBox("crate", {3.f, 2.f});
    Record(ground);
    Record(ghost);
    Record(crate);

    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(ghostLayer, groundLayer));
    Physics2D::IgnoreLayerCollision(ghostLayer, groundLayer);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(groundLayer, ghostLayer)); // symmetric
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(ghostLayer) & (1 << groundLayer), 0);
    // Bit 0 stays set: ignoring one pair leaves the ghost's layer colliding with the default one.
    EXPECT_NE(Physics2D::GetLayerCollisionMask(ghostLayer) & 1, 0);

    world.StepSeconds(1.5f);
    // Below -2 the ghost is wholly under the ground, whose bottom is at -0.5.
    EXPECT_LT(Y(ghost), -2.f);
    EXPECT_NEAR(Y(crate), 1.f, 0.05f);
    EXPECT_FALSE(Has("ghost.CollisionEnter(ground)"));
    EXPECT_TRUE(Has("crate.CollisionEnter(ground)"));
    // Queries do not use the matrix: the ground is still there for rays.
    EXPECT_EQ(Physics2D::Raycast({-3.f, 5.f}, {0.f, -1.f}).collider->gameObject(), ground);
}

TEST_F(Layers, IgnoringAPairWhileItTouchesEndsTheContactAndRestoringItCollidesAgain) {
    const int groundLayer = LayerMask::NameToLayer("Ground");
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
    ground->SetLayer(groundLayer);
    // The crate starts exactly at rest height, its bottom on the ground's top at 0.5.
    GameObject* crate = DynamicBox("crate", {0.f, 1.f});
    Record(crate);
    world.StepSeconds(1.f); // asleep on the ground by now
    ASSERT_TRUE(Has("crate.CollisionEnter(ground)"));

    Physics2D::IgnoreLayerCollision(0, groundLayer);
    // The crate is asleep, so the change has to end a resting contact and set the body moving
    // again, without anything else touching it.
    ASSERT_TRUE(world.StepUntil([] { return Has("crate.CollisionExit(ground)"); }, 10));
    world.StepSeconds(0.3f);
    // The crate's centre is now below the ground's top face, so the two overlap when the pair is
    // restored.
    EXPECT_LT(Y(crate), 0.5f);

    // Back on while it is inside the ground: they collide again (and the ground pushes it out).
    Events().clear();
    // Passing false lifts the ignore. The events had to be cleared first, because the original
    // landing left the same string and the wait would have ended at once.
    Physics2D::IgnoreLayerCollision(0, groundLayer, false);
    ASSERT_TRUE(world.StepUntil([] { return Has("crate.CollisionEnter(ground)"); }, 10));
}

TEST_F(Layers, ChangingAnObjectsLayerAppliesAtTheNextStep) {
    const int ghostLayer = LayerMask::NameToLayer("Ghost");
    // The ground stays on layer 0, so this has no effect on the crate until the crate itself moves
    // to the ghost layer.
    Physics2D::IgnoreLayerCollision(ghostLayer, 0);
    StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
    GameObject* crate = DynamicBox("crate", {0.f, 1.f});
    Record(crate);
    world.StepSeconds(0.5f);
    ASSERT_NEAR(Y(crate), 1.f, 0.05f);
    crate->SetLayer(ghostLayer);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Has("crate.CollisionExit(ground)"));
    EXPECT_LT(Y(crate), 0.f);
}

// Both boxes share a layer, so the matrix could not tell them apart; the ignore is held for the
// pair of colliders, in either order.
TEST_F(Layers, IgnoreCollisionSeparatesTwoParticularColliders) {
    GameObject* ground = StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
    GameObject* a = DynamicBox("a", {-2.f, 2.f});
    GameObject* b = DynamicBox("b", {2.f, 2.f});
    Physics2D::IgnoreCollision(a->GetComponent<Collider2D>(), ground->GetComponent<Collider2D>());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground->GetComponent<Collider2D>(), a->GetComponent<Collider2D>()));
    world.StepSeconds(1.f);
    EXPECT_LT(Y(a), -1.f);
    EXPECT_NEAR(Y(b), 1.f, 0.05f);
}

TEST_F(Layers, TheMatrixBelongsToTheWorld) {
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));
    // A reset drops the ignored pairs, so they must be set again for each new world.
    World::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    // This writes the whole row: layer 3 now collides with itself alone. The change is mirrored
    // into the other layers' rows, which the last check confirms from layer 0's side.
    Physics2D::SetLayerCollisionMask(3, 1 << 3);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 0));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 3));
}

// The 12 boxes start 0.1 apart in x and 0.2 in y, so neighbours overlap deeply. If the layer did
// not ignore itself, many of the 66 possible pairs would show up as contacts.
TEST_F(Layers, ACrowdOnALayerThatIgnoresItselfMakesNoContactsAmongItself) {
    const int ghostLayer = LayerMask::NameToLayer("Ghost");
    Physics2D::IgnoreLayerCollision(ghostLayer, ghostLayer);
    StaticBox("ground", {0.f, 0.f}, {20.f, 1.f});
    constexpr int kCrowd = 12;
    for (int i = 0; i < kCrowd; ++i) // overlapping each other, all over the same spot
        DynamicBox("ghost" + std::to_string(i), {0.1f * static_cast<float>(i), 1.f + 0.2f * static_cast<float>(i)})
            ->SetLayer(ghostLayer);
    world.StepSeconds(1.f);
    // Box2D made contacts only with the ground: the ignored pairs never reached its narrow phase.
    int contacts = 0;
    // Box2D lists a contact as soon as two bounding boxes overlap, touching or not, so a missing
    // pair here was filtered out before any shape test.
    for (b2Contact* c = PhysicsWorld::Current().b2world().GetContactList(); c; c = c->GetNext()) {
        ++contacts;
        // The fixture's user data holds the address of its collider as an integer, and the cast
        // must name that same type.
        const auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        const auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        EXPECT_FALSE(a->gameObject()->layer() == ghostLayer && b->gameObject()->layer() == ghostLayer);
    }
    EXPECT_EQ(contacts, kCrowd);
    // The engine's own count of touching pairs must agree with Box2D's list: one per box, each
    // with the ground.
    EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), static_cast<size_t>(kCrowd));
}

} // namespace
