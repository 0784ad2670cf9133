/*
 * Checks the easing curves as bare numbers from EaseValue and as motion seen on a stepped object.
 * A table of curves feeds the parameterised tests, while the plain ones look at the overshoot of
 * the back curves and at the ease a tween has when none is set. Tests that move something
 * construct a Scenario before the object and the tween. Their numbers rest on 60 steps making one
 * second.
 */
#include "platform/tween/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using testing_support::Scenario;

namespace {

struct Named {
    Ease ease;
    const char* name;
};

// A curve is tested only if it has a row here. The name ends up in the GoogleTest test name, so it
// must be unique and made of letters and digits.
const Named kEveryEase[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

class EveryEase : public ::testing::TestWithParam<Named> {};

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndStaysCloseToBothEnds) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(EaseValue(ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(ease, 1.f), 1.f);
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.f);
    // Pinning the ends leaves no visible jump at either of them.
    EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.f, 0.01f);
    // The tolerance leaves room for steep curves: the usual circular 1 - sqrt(1 - t^2) is still
    // about 0.0014 short of 1 at this input.
    EXPECT_NEAR(EaseValue(ease, 1.f - 1e-6f), 1.f, 0.01f);
}

TEST_P(EveryEase, AMoveEndsExactlyOnItsTarget) {
    Scenario world;
    GameObject* go = GameObject::Create("mover");
    go->transform().SetPosition({0.3f, -1.7f, 0.f});
    const Vector3 target{2.9f, 4.1f, 0.7f};
    int completions = 0;
    Tween::Move(&go->transform(), target, 1.f).SetEase(GetParam().ease).OnComplete([&] { ++completions; });
    world.Step(60);
    // In float, start + (target - start) can round to a neighbour of target, so exact equality is
    // a stricter demand than it looks.
    EXPECT_EQ(go->transform().position(), target);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryEase, ::testing::ValuesIn(kEveryEase),
                         [](const ::testing::TestParamInfo<Named>& info) { return std::string(info.param.name); });

TEST(TweenEase, BackOutOvershootsThenSettlesOnTheEnd) {
    Scenario world;
    GameObject* board = GameObject::Create("board");
    board->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
    Tween::Scale(&board->transform(), 1.f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0.f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        highest = std::max(highest, board->transform().localScale().x);
    }
    // The usual OutBack peaks near 1.1, which puts the scale at about 0.1 + 0.9 * 1.1 = 1.09.
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(board->transform().localScale(), Vector3::one());
}

TEST(TweenEase, BackInFirstMovesAwayFromTheEnd) {
    Scenario world;
    GameObject* board = GameObject::Create("board");
    Tween::Scale(&board->transform(), 0.1f, 0.5f).SetEase(Ease::InBack);
    float highest = 0.f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        highest = std::max(highest, board->transform().localScale().x);
    }
    // Shrinking from 1 to 0.1, a curve value of about -0.1 gives 1 + 0.1 * 0.9 = 1.09, above the
    // start.
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(board->transform().localScale(), (Vector3{0.1f, 0.1f, 0.1f}));
}

TEST(TweenEase, DefaultEaseIsOutQuad) {
    Scenario world;
    GameObject* go = GameObject::Create("mover");
    Tween::MoveX(&go->transform(), 1.f, 1.f);
    world.Step(30);
    // OutQuad gives 0.75 at half time, where a linear default would give 0.5.
    EXPECT_NEAR(go->transform().position().x, EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
}

} // namespace
