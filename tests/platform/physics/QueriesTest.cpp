// Queries: rays, box and circle casts, overlaps; layer masks, trigger handling, ordering, hit info.
#include "support/PhysicsFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;
using testing_support::Scenario;

namespace {

// These tests check the physics queries: rays, swept shapes and overlaps, with their filters,
// ordering and hit details. Setup lays three unit boxes along the x axis, so expected distances
// follow from their faces: near covers 1.5 to 2.5, mid 3.5 to 4.5 and far 5.5 to 6.5. Near and far
// share the ground layer while mid is on the enemy layer, so a mask can pick out the middle or the
// ends. Most tests query this still row without stepping the world; only the moving body test
// steps it.
class Queries : public ::testing::Test {
  protected:
    void SetUp() override {
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "Enemy");
        // The names must be set before these lookups, which would otherwise give -1 and make the
        // later shifts invalid.
        ground = LayerMask::NameToLayer("Ground");
        enemy = LayerMask::NameToLayer("Enemy");
        // Along +x: a ground box at 2, an enemy at 4, a ground box at 6 (each 1 x 1).
        near = StaticBox("near", {2.f, 0.f}, {1.f, 1.f});
        near->SetLayer(ground);
        mid = StaticBox("mid", {4.f, 0.f}, {1.f, 1.f});
        mid->SetLayer(enemy);
        far = StaticBox("far", {6.f, 0.f}, {1.f, 1.f});
        far->SetLayer(ground);
    }
    Scenario world;
    int ground = -1, enemy = -1;
    // The fixture keeps plain pointers and never deletes the objects itself.
    GameObject* near = nullptr;
    GameObject* mid = nullptr;
    GameObject* far = nullptr;
};

TEST_F(Queries, RaycastHitsTheNearestColliderOfTheMaskWithFullHitInfo) {
    const RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_EQ(hit.transform(), &near->transform());
    // The static box has no rigidbody, so the hit leaves this null; a hit on a moving body fills
    // it in.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The ray stops at near's left face, 2 - 0.5 = 1.5, and the normal points back towards the
    // start.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);

    // Only enemies: the ground box in front is skipped.
    const RaycastHit2D e =
        Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, Physics2D::kInfinity, LayerMask::GetMask("Enemy"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e.collider->gameObject(), mid);
    EXPECT_NEAR(e.distance, 3.5f, 1e-4f);

    // The direction need not be unit length; a short ray misses; the other way nothing.
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {5.f, 0.f}).collider->gameObject(), near);
    // A length of 1 ends before the first face at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f));
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {-1.f, 0.f}));
    // A mask of 0 selects no layer, so nothing can be hit; it does not mean "no filter".
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 100.f, 0));
    // Linecast: start to end.
    EXPECT_EQ(Physics2D::Linecast({5.f, 0.f}, {10.f, 0.f}).collider->gameObject(), far);
}

TEST_F(Queries, RaycastAllReportsEveryColliderOfTheMaskNearestFirst) {
    auto all = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), near);
    EXPECT_EQ(all[1].collider->gameObject(), mid);
    EXPECT_EQ(all[2].collider->gameObject(), far);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_LT(all[1].distance, all[2].distance);

    // The mask is applied to the whole list, so mid is left out and far moves up to second place.
    auto groundOnly = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}, 100.f, 1 << ground);
    ASSERT_EQ(groundOnly.size(), 2u);
    EXPECT_EQ(groundOnly[0].collider->gameObject(), near);
    EXPECT_EQ(groundOnly[1].collider->gameObject(), far);
    EXPECT_NEAR(groundOnly[1].distance, 5.5f, 1e-4f);
    // The fraction is the distance over the ray's full length: 5.5 / 100 = 0.055.
    EXPECT_NEAR(groundOnly[1].fraction, 0.055f, 1e-5f);

    // From the far end the order turns round.
    auto back = Physics2D::RaycastAll({10.f, 0.f}, {-1.f, 0.f});
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].collider->gameObject(), far);
    EXPECT_EQ(back[2].collider->gameObject(), near);
}

// The hidden box covers x from 0.75 to 1.25, in front of near. So each ray returns hidden when the
// filter lets it through and near when it does not.
TEST_F(Queries, TheIgnoreRaycastLayerTriggersAndDepthAreFilteredAsAsked) {
    GameObject* hidden = StaticBox("hidden", {1.f, 0.f}, {0.5f, 0.5f});
    hidden->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).collider->gameObject(), near); // default mask skips it
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 100.f, Physics2D::AllLayers).collider->gameObject(), hidden);

    // Moving it to the default layer first leaves the trigger flag as the only thing that can hide
    // it.
    hidden->SetLayer(0);
    hidden->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).collider->gameObject(), hidden);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).collider->gameObject(), near);
    // Triggers must count again here, or the depth check below would pass for the wrong reason.
    Physics2D::SetQueriesHitTriggers(true);

    // At z = 5 the box lies outside the range from -1 to 1 passed to the ray, though its x and y
    // are unchanged.
    hidden->transform().SetPosition({1.f, 0.f, 5.f});
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 100.f, Physics2D::DefaultRaycastLayers, -1.f, 1.f)
                  .collider->gameObject(),
              near);
}

// The ray starts at near's centre. With no entry face to report, the normal is the reverse of the
// ray's direction.
TEST_F(Queries, ARayStartingInsideAColliderReportsItAtDistanceZero) {
    const RaycastHit2D hit = Physics2D::Raycast({2.f, 0.f}, {1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.normal, (Vector2{-1.f, 0.f}));
    Physics2D::SetQueriesStartInColliders(false);
    // With the setting off, the collider around the start is skipped and the ray goes on to the
    // next one.
    EXPECT_EQ(Physics2D::Raycast({2.f, 0.f}, {1.f, 0.f}).collider->gameObject(), mid);
}

TEST_F(Queries, BoxCastSweepsABoxAndReportsWhereItFirstTouches) {
    GameObject* floor = StaticBox("floor", {0.f, -5.f}, {10.f, 1.f});
    floor->SetLayer(ground);
    // A 1 x 1 box dropped from y = 0: its bottom (-0.5) meets the floor's top (-4.5) after 4.
    const RaycastHit2D hit = Physics2D::BoxCast({0.f, 0.f}, {1.f, 1.f}, 0.f, {0.f, -1.f}, 10.f, 1 << ground);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), floor);
    // Casts are compared within 0.03, far looser than the 1e-4 used for rays.
    EXPECT_NEAR(hit.distance, 4.f, 0.03f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.point.y, -4.5f, 0.03f);
    // The centroid is the centre of the moving box at contact, half a height above the contact
    // point: -4.5 + 0.5 = -4.
    EXPECT_NEAR(hit.centroid.y, -4.f, 0.03f);
    // Too short, or masked out: nothing.
    EXPECT_FALSE(Physics2D::BoxCast({0.f, 0.f}, {1.f, 1.f}, 0.f, {0.f, -1.f}, 3.f, 1 << ground));
    // The length is enough here, but the floor is on the ground layer, so the enemy mask removes
    // it.
    EXPECT_FALSE(Physics2D::BoxCast({0.f, 0.f}, {1.f, 1.f}, 0.f, {0.f, -1.f}, 10.f, 1 << enemy));

    // Sideways, a wide box catches the row of boxes; all of them, nearest first.
    auto row = Physics2D::BoxCastAll({-2.f, 0.f}, {1.f, 3.f}, 0.f, {1.f, 0.f}, 20.f);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].collider->gameObject(), near);
    // The box starts with its right edge at -1.5 and near's face is at 1.5, so it travels 3.
    EXPECT_NEAR(row[0].distance, 3.f, 0.03f);
    EXPECT_NEAR(row[0].normal.x, -1.f, 1e-3f);
    EXPECT_EQ(row[2].collider->gameObject(), far);
    // A box cast passing just above the row misses it; turned 45 degrees it grows and hits.
    EXPECT_FALSE(Physics2D::BoxCast({-2.f, 1.15f}, {1.f, 1.f}, 0.f, {1.f, 0.f}, 20.f));
    // Unturned, the box's lower edge is at 1.15 - 0.5 = 0.65, clear of the row's top at 0.5.
    // Turned by 45 degrees, its half height becomes about 0.707, so its lowest corner is at about
    // 0.443 and it hits.
    EXPECT_TRUE(Physics2D::BoxCast({-2.f, 1.15f}, {1.f, 1.f}, 45.f, {1.f, 0.f}, 20.f));
}

TEST_F(Queries, CircleCastAndCastsStartingInsideAColliderReportDistanceZero) {
    const RaycastHit2D hit = Physics2D::CircleCast({0.f, 0.f}, 0.5f, {1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), near);
    // The circle's edge leads its centre by 0.5, so it travels 1.5 - 0.5 = 1.
    EXPECT_NEAR(hit.distance, 1.f, 0.03f);
    // This smaller box lies wholly inside near at the start, so the cast reports a hit without
    // moving.
    const RaycastHit2D inside = Physics2D::BoxCast({2.f, 0.f}, {0.5f, 0.5f}, 0.f, {1.f, 0.f});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject(), near);
    EXPECT_EQ(inside.distance, 0.f);
}

TEST_F(Queries, OverlapCircleFindsCollidersOfTheMask) {
    // Touches near (its left face is at 1.5) but not mid.
    Collider2D* c = Physics2D::OverlapCircle({1.f, 0.f}, 0.6f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject(), near);
    // A radius of 0.4 reaches only 1.4, short of near's face at 1.5; 0.6 reaches 1.6.
    EXPECT_EQ(Physics2D::OverlapCircle({1.f, 0.f}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.f, 0.f}, 0.6f, 1 << enemy), nullptr);

    // The circle spans 1.8 to 6.2 and so reaches all three. Its centre lies inside mid, yet mid
    // comes second: unlike casts, overlaps are not sorted by distance.
    auto all = Physics2D::OverlapCircleAll({4.f, 0.f}, 2.2f);
    ASSERT_EQ(all.size(), 3u); // in creation order
    EXPECT_EQ(all[0]->gameObject(), near);
    EXPECT_EQ(all[1]->gameObject(), mid);
    EXPECT_EQ(all[2]->gameObject(), far);
    auto grounds = Physics2D::OverlapCircleAll({4.f, 0.f}, 2.2f, LayerMask::GetMask("Ground"));
    ASSERT_EQ(grounds.size(), 2u);
    // Near and far are equally distant from the centre, so distance could not choose between them;
    // the single result is the first of the list above.
    EXPECT_EQ(Physics2D::OverlapCircle({4.f, 0.f}, 2.2f, LayerMask::GetMask("Ground"))->gameObject(), near);
}

TEST_F(Queries, OverlapBoxAreaAndPoint) {
    // The box spans 2.6 to 3.4, inside the gap from 2.5 to 3.5.
    EXPECT_EQ(Physics2D::OverlapBox({3.f, 0.f}, {0.8f, 0.2f}, 0.f), nullptr); // between near and mid
    // A tall thin box turned 90 degrees lies along the row and reaches both.
    auto both = Physics2D::OverlapBoxAll({3.f, 0.f}, {0.2f, 3.f}, 90.f);
    // After the turn its long side spans x from 1.5 to 4.5.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->gameObject(), near);
    EXPECT_EQ(both[1]->gameObject(), mid);
    // The area is given by two opposite corners, not by a centre and a size.
    EXPECT_EQ(Physics2D::OverlapArea({5.6f, -1.f}, {7.f, 1.f})->gameObject(), far);
    EXPECT_EQ(Physics2D::OverlapAreaAll({0.f, -1.f}, {10.f, 1.f}, 1 << ground).size(), 2u);

    EXPECT_EQ(Physics2D::OverlapPoint({4.2f, 0.3f})->gameObject(), mid);
    EXPECT_EQ(Physics2D::OverlapPoint({4.2f, 0.3f}, 1 << ground), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.f, 0.f}), nullptr);
    // Asking one collider directly uses its own shape: mid's right face is at 4.5, so 4.4 is
    // inside and 4.6 is not.
    EXPECT_TRUE(mid->GetComponent<Collider2D>()->OverlapPoint({4.4f, -0.4f}));
    EXPECT_FALSE(mid->GetComponent<Collider2D>()->OverlapPoint({4.6f, 0.f}));
}

// Each ray starts in the gap at x = 3, so it returns mid while mid can be found and far otherwise.
// No step runs between a change and its query, so every change must take effect at once.
TEST_F(Queries, QueriesSkipDisabledInactiveAndDestroyedColliders) {
    mid->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f}).collider->gameObject(), far);
    mid->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f}).collider->gameObject(), mid);
    mid->SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f}).collider->gameObject(), far);
    // Mid is made active again first, so that only its destruction can explain the last miss.
    mid->SetActive(true);
    Destroy(mid);
    EXPECT_EQ(Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f}).collider->gameObject(), far); // at once, not at frame end
}

TEST_F(Queries, CollidersOnMovingBodiesAreFoundWhereTheBodyIs) {
    GameObject* ball = DynamicBall("ball", {0.f, 10.f});
    world.StepSeconds(0.5f);
    const float y = Y(ball);
    // This makes sure the ball has really moved, or the ray could pass by finding it at its
    // starting place.
    ASSERT_LT(y, 9.f);
    const RaycastHit2D hit = Physics2D::Raycast({0.f, 20.f}, {0.f, -1.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), ball);
    EXPECT_EQ(hit.rigidbody, ball->GetComponent<Rigidbody2D>());
    // The ray comes straight down onto the ball, so it meets the top, one radius of 0.5 above the
    // centre. The height was read after stepping, so the query must use the current position.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

} // namespace
