// The dialogs' pop-in and pop-out over the tween service.
#include "platform/ui/DialogPop.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using testing_support::Scenario;

namespace {

TEST(DialogPop, PopInGrowsFromNothingOvershootsAndSettlesAtOneAfterHalfASecond) {
    Scenario world;
    GameObject* dialog = GameObject::Create("dialog");
    DialogPop::PopIn(&dialog->transform());
    // The small scale is set by the call itself, before any step, so the dialog is never seen at
    // full size first.
    EXPECT_FLOAT_EQ(dialog->transform().localScale().x, 0.f);
    float highest = 0.f;
    // Stops one frame short of the 30 that make half a second, to catch the overshoot and to show
    // that the end does not come early.
    for (int frame = 0; frame < 29; ++frame) {
        world.Step();
        highest = std::max(highest, dialog->transform().localScale().x);
    }
    EXPECT_GT(highest, 1.02f) << "the back-out ease overshoots";
    EXPECT_NE(dialog->transform().localScale().x, 1.f);
    world.Step(); // 0.5 s
    EXPECT_EQ(dialog->transform().localScale(), Vector3::one());
}

TEST(DialogPop, PopInFromAGivenScale) {
    Scenario world;
    GameObject* board = GameObject::Create("board");
    // Just the small scale is given. The other settings keep their defaults, so this pop also
    // takes half a second.
    DialogPop::PopIn(&board->transform(), {.smallScale = 0.1f});
    EXPECT_FLOAT_EQ(board->transform().localScale().y, 0.1f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(board->transform().localScale(), Vector3::one());
}

TEST(DialogPop, PopOutShrinksToNothingAndDestroysTheDialogAfterHalfASecond) {
    Scenario world;
    GameObject* dialog = GameObject::Create("dialog");
    // The pop-out destroys the dialog, after which the raw pointer must not be used; the weak
    // reference turns false instead.
    WeakRef<GameObject> ref(dialog);
    int thens = 0;
    // The callback runs at the end of the shrinking but before the dialog is destroyed, so it can
    // still read the dialog's scale.
    DialogPop::PopOut(&dialog->transform(), DialogPop::kDialog, [&] {
        ++thens;
        EXPECT_FLOAT_EQ(dialog->transform().localScale().x, 0.f);
    });
    world.Step(29);
    ASSERT_TRUE(ref);
    EXPECT_GT(dialog->transform().localScale().x, 0.f);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(thens, 1);
}

TEST(DialogPop, PopOutOfABoardShrinksItToTheSmallScaleAndDestroysItsDialog) {
    Scenario world;
    GameObject* dialog = GameObject::Create("dialog");
    GameObject* board = GameObject::Create("board", &dialog->transform());
    WeakRef<GameObject> ref(dialog);
    // Shrinks the board but destroys the dialog above it, named by the last argument. The empty
    // braces stand for no callback.
    DialogPop::PopOut(&board->transform(), {.smallScale = 0.1f}, {}, dialog);
    float lowest = 1.f;
    // Watches each frame, because an ease that swings past its end would dip below 0.1 on the way
    // and be back by the last frame.
    for (int frame = 0; frame < 29; ++frame) {
        world.Step();
        lowest = std::min(lowest, board->transform().localScale().x);
    }
    EXPECT_GE(lowest, 0.1f) << "closing never shrinks past the small scale";
    world.Step();
    EXPECT_FALSE(ref);
}

TEST(DialogPop, ThePauseDialogsPopOutRunsOnRealTimeWhileTheGameStandsStill) {
    Scenario world;
    GameObject* pause = GameObject::Create("pause");
    GameObject* other = GameObject::Create("other");
    WeakRef<GameObject> pauseRef(pause), otherRef(other);
    Time::timeScale = 0.f;
    // The pause settings run on unscaled time and take 0.25 s, which is 15 frames; the plain
    // pop-out below follows the time scale.
    DialogPop::PopOut(&pause->transform(), DialogPop::kPause);
    DialogPop::PopOut(&other->transform());
    world.Step(14);
    EXPECT_TRUE(pauseRef);
    world.Step(); // 0.25 s of real time
    EXPECT_FALSE(pauseRef);
    world.StepSeconds(1.f);
    ASSERT_TRUE(otherRef) << "a scaled pop-out waits for time to run";
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 1.f);
}

TEST(DialogPop, ADialogDestroyedBeforeItsPopOutEndsJustGoes) {
    Scenario world;
    GameObject* dialog = GameObject::Create("dialog");
    int thens = 0;
    DialogPop::PopOut(&dialog->transform(), DialogPop::kDialog, [&] { ++thens; });
    // A third of the way through the 30 frames, so the tween is still running when its object
    // goes.
    world.Step(10);
    Destroy(dialog);
    // Steps well past the moment the pop-out would have ended, when a tween left behind would call
    // back.
    world.StepSeconds(1.f);
    EXPECT_EQ(thens, 0);
}

} // namespace
