// Picking the hit box under a screen point: disabled boxes refuse, the topmost wins, layer masks,
// UI above world and the shape of the box.
#include "support/UiFixture.h"

#include "platform/ui/UiPicker.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;
using ui_test::MakeBox;
using ui_test::ScreenOf;

namespace {

// Places hit boxes at UI coordinates, turns a UI point into a screen point and checks which object
// the picker returns for it, or null where no box takes the point. The fixture makes the UI camera
// and the sprite collection before each test, after the scenario it holds has been built. There is
// no world camera until a test makes one. Most tests change one property of a box between two
// picks at the same point, so a change of answer comes from that property.
GameObject* PickedAt(Vector2 uiPoint, uint32_t mask = UiPicker::kAllLayers) {
    UiHitBox* box = UiPicker::Pick(ScreenOf(uiPoint), mask);
    return box ? box->gameObject() : nullptr;
}

class UiPick : public testing::Test {
  protected:
    void SetUp() override {
        ui_test::MakeCamera(true);
        ui_test::RegisterCollection();
    }
    Scenario world;
};

TEST_F(UiPick, ADisabledBoxRefusesTheTapAndWhatLiesBelowGetsIt) {
    GameObject* below = MakeBox("below", {0, 0}, {2, 2}, 1);
    GameObject* skill = MakeBox("skill", {0, 0}, {1, 1}, 5);
    EXPECT_EQ(PickedAt({0.2f, 0.2f}), skill);
    skill->GetComponent<UiHitBox>()->SetEnabled(false);
    EXPECT_EQ(PickedAt({0.2f, 0.2f}), below);
    below->SetActive(false);
    EXPECT_EQ(PickedAt({0.2f, 0.2f}), nullptr) << "nor does a box on an inactive object take taps";
    skill->GetComponent<UiHitBox>()->SetEnabled(true);
    EXPECT_EQ(PickedAt({0.2f, 0.2f}), skill);
    // The skill box reaches only 0.5 from its centre. The box below would reach 1, but its object
    // is still inactive.
    EXPECT_EQ(PickedAt({0.6f, 0.f}), nullptr) << "outside every active box";
}

TEST_F(UiPick, TheTopmostBoxWinsByTheSortingOrderOfWhatDrawsOnIt) {
    MakeBox("low", {0, 0}, {2, 2}, 1);
    GameObject* high = MakeBox("high", {0, 0}, {2, 2}, 5);
    MakeBox("middle", {0, 0}, {2, 2}, 3);
    EXPECT_EQ(PickedAt({0, 0}), high);

    GameObject* later = MakeBox("later", {0, 0}, {2, 2}, 5);
    EXPECT_EQ(PickedAt({0, 0}), later) << "of equal orders the later one draws on top";

    GameObject* bare = MakeBox("bare", {0, 0}, {2, 2});
    bare->GetComponent<UiHitBox>()->SetSortingOrder(9);
    EXPECT_EQ(PickedAt({0, 0}), bare) << "a box on an object that draws nothing has its own order";

    // Adding a sprite of order 2 takes the box's own 9 out of play, so the object drops behind the
    // boxes of order 5.
    bare->AddComponent<Sprite>(ui_test::kCollection, "btn")->SetSortingOrder(2);
    EXPECT_EQ(PickedAt({0, 0}), later) << "once it draws, what it draws decides";
}

TEST_F(UiPick, OnlyBoxesOnTheMasksLayersArePicked) {
    GameObject* base = MakeBox("base", {0, 0}, {2, 2}, 1);
    GameObject* gun = MakeBox("gun", {0, 0}, {1, 1}, 5);
    gun->SetLayer(9);
    struct Case {
        uint32_t mask;
        GameObject* expected;
    };
    // Bit n of the mask stands for layer n. The gun wins wherever bit 9 is set, the base, left on
    // layer 0, is reached only when the gun is masked out, and an empty mask picks nothing.
    const std::vector<Case> cases = {{UiPicker::kAllLayers, gun},  {1u << 9, gun},     {1u << 0, base},
                                     {(1u << 0) | (1u << 9), gun}, {1u << 3, nullptr}, {0u, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(PickedAt({0, 0}, c.mask), c.expected) << std::hex << c.mask;
    // A 32-bit mask has no bit for layer 40, and shifting by that much is undefined in C++, so the
    // range has to be checked before the shift.
    gun->SetLayer(40);
    EXPECT_EQ(PickedAt({0, 0}), base) << "a layer outside 0..31 is on no mask";
}

TEST_F(UiPick, UiBoxesLieAboveWorldBoxesAndEachSpaceHasItsMapping) {
    GameObject* inWorld = MakeBox("world", {0, 0}, {1, 1}, 50, DrawSpace::World);
    EXPECT_EQ(PickedAt({0, 0}), inWorld) << "no world camera: picked where the default camera draws it";
    inWorld->transform().SetPosition({3.f, 0.f});
    EXPECT_EQ(PickedAt({0, 0}), nullptr);
    // From here on world boxes are mapped through this camera, so the screen centre means x = 5 in
    // the world and 0 in the UI.
    Camera* main = ui_test::MakeCamera(false);
    main->transform()->SetPosition({5.f, 0.f});
    inWorld->transform().SetPosition({5.f, 0.f});
    EXPECT_EQ(PickedAt({0, 0}), inWorld) << "screen centre is the world camera's centre";
    // Order 0 beats the world box's 50: the space is compared before the sorting order.
    GameObject* button = MakeBox("button", {0, 0}, {1, 1}, 0);
    EXPECT_EQ(PickedAt({0, 0}), button);
}

TEST_F(UiPick, TheBoxTurnsAndScalesWithItsObjectAndABoxScaledToNothingHoldsNoPoint) {
    GameObject* go = MakeBox("long", {0, 0}, {4, 1});
    // The box is 4 wide and its centre moves to x = 1, so it spans -1 to 3.
    go->GetComponent<UiHitBox>()->SetOffset({1.f, 0.f});
    EXPECT_EQ(PickedAt({2.9f, 0.f}), go);
    EXPECT_EQ(PickedAt({-1.1f, 0.f}), nullptr);
    // A quarter turn carries the offset along: the span -1 to 3 now lies on the y axis.
    go->transform().SetLocalRotation(90.f);
    EXPECT_EQ(PickedAt({0.f, 2.9f}), go);
    EXPECT_EQ(PickedAt({2.9f, 0.f}), nullptr);
    go->transform().SetLocalRotation(0.f);
    // Offset and size both halve, giving a span of -0.5 to 1.5.
    go->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    EXPECT_EQ(PickedAt({1.4f, 0.f}), go);
    EXPECT_EQ(PickedAt({1.6f, 0.f}), nullptr);
    go->transform().SetLocalScale({0.f, 0.f, 0.f});
    EXPECT_EQ(PickedAt({0.f, 0.f}), nullptr);
}

} // namespace
