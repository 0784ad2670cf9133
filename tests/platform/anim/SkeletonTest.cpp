// The pose side of a skeleton: attachments, skins, atlases, facing, tint, afterimage and the figure drawn.
#include "support/AnimFixture.h"

#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAfterimage.h"
#include "platform/core/Log.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using anim_test::Drawn;
using anim_test::RecordingCanvas;
using testing_support::Scenario;

namespace {

class AnimSkeleton : public ::testing::Test {
  protected:
    // The slot must exist, since FindSlot returns null for an unknown name and the result is used
    // unchecked. "(empty)" stands for a slot that shows nothing.
    std::string Shows(const std::string& slot) const {
        const Attachment* a = skel->skeleton.FindSlot(slot)->attachment();
        return a ? a->name : "(empty)";
    }
    // Starts a fresh canvas on every call, so the counts in a test cover one drawing only. The
    // canvas is returned by value; keep it in a variable while using pointers obtained from Of.
    RecordingCanvas DrawNow() {
        RecordingCanvas canvas;
        canvas.SetDebugView(debugView);
        skel->Draw(canvas);
        return canvas;
    }

    bool debugView = false;
    // Declared before skel because members are initialised in this order: the world has to be up
    // when the skeleton is made in it.
    Scenario world;
    SkeletonAnimation* skel = anim_test::MakeSkeleton("demo");
};

TEST_F(AnimSkeleton, AttachmentsBySlotAndName) {
    EXPECT_EQ(Shows("weapon"), "sword");
    EXPECT_TRUE(skel->skeleton.SetAttachment("weapon", "axe"));
    EXPECT_EQ(Shows("weapon"), "axe");
    // An empty name is a valid request that clears the slot, unlike an unknown name, which is
    // refused, logged and leaves the slot as it was.
    EXPECT_TRUE(skel->skeleton.SetAttachment("weapon", ""));
    EXPECT_EQ(Shows("weapon"), "(empty)");
    Log::StartCapture();
    EXPECT_FALSE(skel->skeleton.SetAttachment("weapon", "spoon"));
    EXPECT_FALSE(skel->skeleton.SetAttachment("tail", "axe"));
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("spoon"));
    EXPECT_TRUE(Log::CapturedContains("tail"));
    EXPECT_EQ(Shows("weapon"), "(empty)");
    EXPECT_EQ(skel->skeleton.FindSlot("tail"), nullptr);
}

TEST_F(AnimSkeleton, SkinsOverrideTheStartAttachmentsAndUnknownSkinsChangeNothing) {
    ASSERT_TRUE(skel->skeleton.SetSkin("brute"));
    EXPECT_EQ(Shows("weapon"), "axe");
    EXPECT_EQ(Shows("head"), "(empty)");
    // Choosing a skin starts again from the slots' own attachments and then applies the skin's.
    ASSERT_TRUE(skel->skeleton.SetSkin("knight")); // brute's axe does not linger
    EXPECT_EQ(Shows("weapon"), "sword");
    EXPECT_EQ(Shows("head"), "helmet");
    Log::StartCapture();
    EXPECT_FALSE(skel->skeleton.SetSkin("wizard"));
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("wizard"));
    EXPECT_EQ(skel->skeleton.skinName(), "knight");
    EXPECT_EQ(Shows("head"), "helmet");
    skel->skeleton.SetAttachment("head", "");
    skel->skeleton.FindSlot("head")->color = Color::red();
    // The setup pose includes the current skin: the head goes back to knight's helmet and not to
    // the plain head, and its colour goes back to white.
    skel->skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(Shows("head"), "helmet");
    EXPECT_EQ(skel->skeleton.FindSlot("head")->color, Color::white());
    // The empty name takes the skin off, and the slot's own attachment shows again.
    ASSERT_TRUE(skel->skeleton.SetSkin(""));
    EXPECT_EQ(Shows("head"), "head");
}

TEST_F(AnimSkeleton, AtlasRegionsBecomeSlotAttachmentsScaledBySkeleton) {
    Atlas::Register("AtlasClothes/3", {{"hat3", 0.4f, 0.2f}, {"glove3"}});
    auto atlas = Atlas::Load("AtlasClothes/3");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->FindRegion("boot3"), nullptr);
    const AtlasRegion* hat = atlas->FindRegion("hat3");
    ASSERT_NE(hat, nullptr);
    // The scale of 2 applies to both sides of the region: 0.4 by 0.2 becomes 0.8 by 0.4. The slot
    // is handed the attachment itself, not a name to look up among those it declares.
    skel->skeleton.FindSlot("head")->SetAttachment(RegionAttachment(*hat, 2.f));
    const Attachment* shown = skel->skeleton.FindSlot("head")->attachment();
    EXPECT_EQ(shown->name, "hat3");
    EXPECT_FLOAT_EQ(shown->width, 0.8f);
    EXPECT_FLOAT_EQ(shown->height, 0.4f);
    Log::StartCapture();
    EXPECT_EQ(Atlas::Load("AtlasClothes/99"), nullptr);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("AtlasClothes/99"));
}

TEST_F(AnimSkeleton, AWornPictureIsDrawnWhereItsSlotSaysWhileItShowsOne) {
    SkeletonData d;
    d.name = "worn";
    // The last value is the anchor: the body has none, while the hat is to be drawn at (0.2, 1.5)
    // from the object.
    d.slots = {{"body", {}, "", {}}, {"hat", {}, "", Vector2{0.2f, 1.5f}}};
    d.animations = {{"idle", 1.f, true, {}}};
    ASSERT_TRUE(SkeletonDataRegistry::Current().Register(d));
    SkeletonAnimation* fig = anim_test::MakeSkeleton("worn", "worn");
    // Drawn before the hat is put on, as a baseline. The test then checks for exactly one more
    // rectangle and does not depend on how many the figure itself takes.
    RecordingCanvas bare;
    fig->Draw(bare);
    fig->skeleton.FindSlot("hat")->SetAttachment(RegionAttachment({"cap", 0.4f, 0.1f, Color{1.f, 0.f, 0.f, 1.f}}, 1.f));
    for (const bool flip : {false, true}) {
        fig->skeleton.flipX = flip;
        RecordingCanvas worn;
        fig->Draw(worn);
        ASSERT_EQ(worn.Of("rect").size(), bare.Of("rect").size() + 1);
        const Drawn* cap = worn.Of("rect").back();
        // Flipping negates only the anchor's x, from 0.2 to -0.2. The height and the size of the
        // picture stay the same.
        EXPECT_FLOAT_EQ(cap->a.x, flip ? -0.2f : 0.2f);
        EXPECT_FLOAT_EQ(cap->a.y, 1.5f);
        EXPECT_FLOAT_EQ(cap->b.x, 0.4f);
        EXPECT_FLOAT_EQ(cap->b.y, 0.1f);
        EXPECT_FLOAT_EQ(cap->color.r, 1.f);
        EXPECT_FLOAT_EQ(cap->color.g, 0.f);
        EXPECT_EQ(worn.Of("line").size(), bare.Of("line").size())
            << "a worn picture is never taken for the weapon: the legs stay the only lines";
    }
}

TEST_F(AnimSkeleton, FigureIsTintedAndLabelledWithTrackZerosAnimationInTheDebugViewOnly) {
    skel->state.SetAnimation(0, "run", true);
    EXPECT_TRUE(DrawNow().Of("text").empty()) << "the normal view names no animation";
    debugView = true;
    skel->skeleton.color = {1.f, 0.5f, 1.f, 0.5f};
    skel->skeleton.FindSlot("body")->color = {0.5f, 1.f, 1.f, 1.f};
    const RecordingCanvas canvas = DrawNow();
    const Color base = ColorFromName("demo");
    ASSERT_EQ(canvas.Of("rect").size(), 2u) << "the body and its shaded lower third";
    const Color body = canvas.Of("rect")[0]->color;
    // Colours multiply channel by channel: the figure's base colour, the skeleton's tint and the
    // slot's colour. Red is base * 1 * 0.5, green is base * 0.5 * 1, and alpha is 0.5 * 1.
    EXPECT_FLOAT_EQ(body.r, base.r * 0.5f);
    EXPECT_FLOAT_EQ(body.g, base.g * 0.5f);
    EXPECT_FLOAT_EQ(body.a, 0.5f);
    ASSERT_EQ(canvas.Of("circle").size(), 2u) << "the head and its eye";
    ASSERT_EQ(canvas.Of("text").size(), 1u);
    EXPECT_EQ(canvas.Of("text")[0]->text, "run");
}

TEST_F(AnimSkeleton, FlipMirrorsTheFigureAboutTheObject) {
    debugView = true;
    skel->transform()->SetPosition({2.f, 0.f});
    skel->state.SetAnimation(0, "idle", true);
    const RecordingCanvas right = DrawNow();
    skel->skeleton.flipX = true;
    const RecordingCanvas left = DrawNow();
    ASSERT_EQ(right.Of("line").size(), 4u) << "two legs, the arm and the weapon";
    ASSERT_EQ(left.Of("line").size(), 4u);
    // The weapon is the last line drawn, so back() picks it in both drawings.
    const Drawn& r = *right.Of("line").back();
    const Drawn& l = *left.Of("line").back();
    EXPECT_GT(r.a.x, 2.f);
    EXPECT_GT(r.b.x, r.a.x);
    // The mirror axis is the object's x of 2, so a point at x lands at 2 * 2 - x: 2.5 would go to
    // 1.5.
    EXPECT_FLOAT_EQ(l.a.x, 4.f - r.a.x);
    EXPECT_FLOAT_EQ(l.b.x, 4.f - r.b.x);
    ASSERT_EQ(left.Of("text").size(), 1u);
    EXPECT_GT(right.Of("text")[0]->a.x, 2.f);
    EXPECT_LT(left.Of("text")[0]->a.x, 2.f);
}

TEST_F(AnimSkeleton, WeaponLineFollowsTheAttachmentAndGoesWithAnEmptySlot) {
    skel->skeleton.SetAttachment("weapon", "axe");
    // Copies the item, because the canvas it points into is a temporary that is gone after this
    // statement. The line's length is the attachment's width, 0.6 for the axe.
    const Drawn line = *DrawNow().Of("line").back();
    EXPECT_NEAR(Vector2::Distance(line.a, line.b), 0.6f, 1e-5f);
    skel->skeleton.SetAttachment("weapon", "");
    EXPECT_EQ(DrawNow().Of("line").size(), 2u) << "the legs only: no weapon and no arm to hold it";
}

TEST_F(AnimSkeleton, AfterimageDrawsFadedCopiesOnlyWhileEnabled) {
    auto* ghost = skel->gameObject()->AddComponent<SkeletonAfterimage>();
    // Moves the figure 0.1 per step, 1.2 in all, so that the copies have a trail to be spread
    // along.
    for (int i = 0; i < 12; ++i) {
        skel->transform()->Translate({0.1f, 0.f});
        world.Step();
    }
    const RecordingCanvas on = DrawNow();
    ASSERT_EQ(on.Of("rect").size(), 2 * (1 + SkeletonAfterimage::kImages)) << "a body and its shade each";
    // The copies come first in the drawing order and the figure last, on top of them. The first
    // rectangle is therefore a faded one that lies behind on the path, at a smaller x than the
    // last.
    EXPECT_LT(on.Of("rect")[0]->color.a, 1.f);
    EXPECT_LT(on.Of("rect")[0]->a.x, on.Of("rect").back()->a.x);
    // Disabling hides the copies at once, without waiting for a step, and leaves only the body and
    // its shade.
    ghost->SetEnabled(false);
    EXPECT_EQ(DrawNow().Of("rect").size(), 2u);
}

TEST_F(AnimSkeleton, LegsStrideWhileRunningAndACrestCrownsTheHead) {
    // The first two lines drawn are the legs, and the end point b of each is its foot. The points
    // are returned by value because the canvas ends with the lambda.
    auto legs = [this] {
        const RecordingCanvas c = DrawNow();
        return std::make_pair(c.Of("line")[0]->b, c.Of("line")[1]->b);
    };
    skel->state.SetAnimation(0, "idle", true);
    const auto standing = legs();
    world.StepSeconds(0.4f);
    EXPECT_EQ(legs(), standing) << "standing feet stay put";
    skel->state.SetAnimation(0, "run", true);
    // The feet are compared 0.15 and 0.45 seconds into the run. Two moments at the same phase of
    // the stride would look alike, so take care when changing these times.
    world.StepSeconds(0.15f);
    const auto early = legs();
    world.StepSeconds(0.3f);
    EXPECT_NE(legs(), early) << "running feet move with the timeline";
    EXPECT_TRUE(DrawNow().Of("polygon").empty()) << "no crest slot, no crown";
    auto* boss = GameObject::Create("boss")->AddComponent<SkeletonAnimation>("enemy/31");
    ASSERT_TRUE(boss->valid());
    RecordingCanvas canvas;
    boss->Draw(canvas);
    EXPECT_EQ(canvas.Of("polygon").size(), 1u) << "a boss wears its crest";
}

TEST_F(AnimSkeleton, HiddenWhileARagdollStandsInAndSkeletonTimeScaleSpeedsTracks) {
    // Hiding stops only the drawing. The figure stays hidden for the rest of the test, and its
    // track still advances.
    skel->visible = false;
    EXPECT_TRUE(DrawNow().items.empty());
    skel->timeScale = 2.f;
    skel->state.SetAnimation(0, "idle", true);
    world.Step(6);
    // Six steps of 1/60 second make 0.1 second, and the time scale of 2 doubles that to 0.2.
    EXPECT_NEAR(skel->state.GetCurrent(0)->trackTime(), 0.2f, 1e-5f);
}

} // namespace
