// The platform demo played headless: the crate lands, the skeleton loops through its animations,
// and the button takes a tap.
#include "PlatformDemo.h"
#include "SkeletonCycler.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/TextMesh.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using testing_support::PlatformDemo;
using testing_support::Scenario;

// Each test gets its own world with the demo scene freshly loaded into it.
class PlatformDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformDemo::Register();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can count on a
        // loaded scene.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(PlatformDemo::kScene));
    }
    Scenario world;
};

// The platform's top is at -2.4 and the crate is 1 unit high, so flat on a face its centre is at
// -1.9. Balanced on a corner it would be about 0.71 above the top, at -1.69, outside the
// tolerance.
TEST_F(PlatformDemoTest, TheCrateFallsAndComesToRestOnThePlatform) {
    GameObject* crate = GameObject::Find("Crate");
    GameObject* platform = GameObject::Find("Platform");
    ASSERT_TRUE(crate && platform);
    auto* body = crate->GetComponent<engine::Rigidbody2D>();
    const float startY = crate->transform().position().y;
    world.Step(30);
    EXPECT_LT(crate->transform().position().y, startY) << "falls";
    // Long enough to land, tip off the starting tilt and lose its speed.
    world.StepSeconds(4.f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    // Resting on a face: its centre half a crate above the platform's top (-2.4).
    EXPECT_NEAR(crate->transform().position().y, -1.9f, 0.05f);
    EXPECT_TRUE(body->IsTouching(platform->GetComponent<engine::BoxCollider2D>()));
}

TEST_F(PlatformDemoTest, TheSkeletonCompletesALoopOfEachAnimationInTurn) {
    GameObject* knight = GameObject::Find("Knight");
    auto* cycler = knight->GetComponent<testing_support::SkeletonCycler>();
    auto* anim = knight->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(cycler && anim && anim->valid());
    std::vector<std::string> round;
    float roundSeconds = 0.f;
    // The expected order and the length of one round come from the skeleton's own data, so the
    // test holds if the animations change.
    for (const auto& a : anim->skeleton.data()->animations) {
        round.push_back(a.name);
        roundSeconds += a.duration;
    }
    ASSERT_GE(round.size(), 2u);
    // The extra 0.2 s leaves room for completions that are noticed a frame late: two animations of
    // 1 s get 2.2 s.
    world.StepSeconds(roundSeconds + 0.2f);
    // Must be fatal: the comparison below reads round.size() names from the start of the list. It
    // looks at that part alone because the spare time may complete another loop.
    ASSERT_GE(cycler->completedNames().size(), round.size());
    EXPECT_EQ(std::vector<std::string>(cycler->completedNames().begin(),
                                       cycler->completedNames().begin() + static_cast<long>(round.size())),
              round);
    world.StepSeconds(roundSeconds);
    // One loop of leeway for the lag that builds up at each change: with two animations, at least
    // 3 loops.
    EXPECT_GE(cycler->completedLoops(), static_cast<int>(2 * round.size()) - 1) << "and starts over";
}

TEST_F(PlatformDemoTest, AFingerOnTheButtonPicksItAndATapClicksIt) {
    world.Step();
    const engine::Vector2 at{PlatformDemo::kButtonScreenX, PlatformDemo::kButtonScreenY};
    engine::Input::Touch(1, at, engine::TouchPhase::Began);
    world.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    const engine::TouchPoint& finger = engine::Input::touches()[0];
    ASSERT_TRUE(finger.picked);
    EXPECT_EQ(finger.picked->name(), "Play Button");

    engine::Input::Touch(1, at, engine::TouchPhase::Ended);
    // The first frame shows the finger as Ended and the second drops it, so the next finger is at
    // index 0.
    world.Step(2);
    EXPECT_EQ(GameObject::Find("Title")->GetComponent<engine::TextMesh>()->text(), "Clicked 1");

    // The button covers x 520 to 760 and y 75 to 145 on the screen, far from this point.
    engine::Input::Touch(2, {100.f, 600.f}, engine::TouchPhase::Began);
    world.Step();
    EXPECT_FALSE(engine::Input::touches()[0].picked) << "nothing pickable there";
}

} // namespace
