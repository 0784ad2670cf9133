// Clipped sprites: the shown part of a bar for the clip rectangles the bars use, and its drawing.
#include "support/UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/ClippedSprite.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::Scenario;
using ui_test::kCollection;
using ui_test::RecordingCanvas;

// For readable failures.
namespace engine {
// Googletest looks for this in the namespace of the argument's type, hence engine and not the
// unnamed namespace below.
void PrintTo(const ClipRect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
} // namespace engine

namespace {

TEST(ClippedSprite, TheShownPartIsTheClipRectangleCutToTheSprite) {
    Scenario world;
    ui_test::RegisterCollection();
    auto* bar = GameObject::Create("bar")->AddComponent<ClippedSprite>(kCollection, "bar");
    struct Case {
        ClipRect clip;
        bool flipX, flipY;
        ClipRect shown;
    };
    // Rectangles are in shares of the sprite, with 0 to 1 across the whole of it, and the shown
    // part is what they have in common with that square. With x -0.25 and width 1 the clip spans
    // -0.25 to 0.75, which leaves 0 to 0.75. A flip mirrors the result about the middle, so 0 to
    // 0.75 becomes 0.25 to 1. A clip wholly outside gives width 0, never a negative one.
    const std::vector<Case> cases = {
        {{0.f, 0.f, 1.f, 1.f}, false, false, {0.f, 0.f, 1.f, 1.f}},      // full health
        {{-0.25f, 0.f, 1.f, 1.f}, false, false, {0.f, 0.f, 0.75f, 1.f}}, // a quarter lost
        {{-1.f, 0.f, 1.f, 1.f}, false, false, {0.f, 0.f, 0.f, 1.f}},     // empty charge bar
        {{-1.5f, 0.f, 1.f, 1.f}, false, false, {0.f, 0.f, 0.f, 1.f}},    // health below zero
        {{0.f, -0.25f, 1.f, 1.f}, false, false, {0.f, 0.f, 1.f, 0.75f}}, // cooldown overlay shrinking
        {{0.5f, 0.f, 1.f, 1.f}, false, false, {0.5f, 0.f, 0.5f, 1.f}},
        {{0.25f, 0.25f, 0.5f, 0.5f}, false, false, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{-0.25f, 0.f, 1.f, 1.f}, true, false, {0.25f, 0.f, 0.75f, 1.f}}, // a mirrored bar empties the other way
        {{0.f, -0.25f, 1.f, 1.f}, false, true, {0.f, 0.25f, 1.f, 0.75f}},
    };
    // One bar serves all the cases, so each sets both the clip and the flip and nothing is left
    // over from the one before.
    for (const Case& c : cases) {
        bar->SetClipRect(c.clip);
        bar->SetFlip(c.flipX, c.flipY);
        // The clip reads back as it was set, uncut and unmirrored; the cutting shows in the
        // visible rectangle alone.
        EXPECT_EQ(bar->clipRect(), c.clip);
        const ClipRect v = bar->visibleRect();
        EXPECT_NEAR(v.x, c.shown.x, 1e-6f) << testing::PrintToString(c.clip);
        EXPECT_NEAR(v.y, c.shown.y, 1e-6f) << testing::PrintToString(c.clip);
        EXPECT_NEAR(v.width, c.shown.width, 1e-6f) << testing::PrintToString(c.clip);
        EXPECT_NEAR(v.height, c.shown.height, 1e-6f) << testing::PrintToString(c.clip);
    }
}

TEST(ClippedSprite, ARectangleThatIsNotOneIsRefusedAndTheOldOneStays) {
    Scenario world;
    ui_test::RegisterCollection();
    auto* bar = GameObject::Create("bar")->AddComponent<ClippedSprite>(kCollection, "bar");
    // A rectangle unlike the full one, so that a refusal that fell back to a default would be told
    // apart from one that keeps the old value.
    bar->SetClipRect(-0.5f, 0.f, 1.f, 1.f);
    // A negative width, a negative height, a value that is not a number and an infinite one. A
    // position below 0 is no reason to refuse, as the bars use it to empty.
    const std::vector<ClipRect> refused = {
        {0.f, 0.f, -1.f, 1.f}, {0.f, 0.f, 1.f, -0.1f}, {std::nanf(""), 0.f, 1.f, 1.f}, {0.f, 0.f, INFINITY, 1.f}};
    for (const ClipRect& r : refused) {
        Log::StartCapture();
        bar->SetClipRect(r);
        Log::StopCapture();
        EXPECT_TRUE(Log::CapturedContains("clip rectangle")) << testing::PrintToString(r);
        EXPECT_EQ(bar->clipRect(), (ClipRect{-0.5f, 0.f, 1.f, 1.f}));
    }
}

TEST(ClippedSprite, DrawsTheShownPartWhereItIsOnTheTurnedSpriteAndOutlinesTheWhole) {
    Scenario world;
    ui_test::RegisterCollection();
    struct Case {
        float rotation;
        Vector2 partCentre;
    };
    // The clip keeps the left half of a sprite 2 wide, a part 1 wide whose middle lies 0.5 left of
    // the sprite's at x 10, so at 9.5. Turned by 90 degrees, the offset (-0.5, 0) becomes (0,
    // -0.5), which gives (10, -0.5).
    const std::vector<Case> cases = {{0.f, {9.5f, 0.f}}, {90.f, {10.f, -0.5f}}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("bar");
        go->transform().SetPosition({10.f, 0.f});
        go->transform().SetLocalRotation(c.rotation);
        auto* bar = go->AddComponent<ClippedSprite>(kCollection, "bar", Vector2{2.f, 1.f});
        bar->SetClipRect(-0.5f, 0.f, 1.f, 1.f);
        RecordingCanvas canvas;
        bar->Draw(canvas);
        const auto fills = canvas.Of("fill");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_NEAR(fills[0].centre.x, c.partCentre.x, 1e-5f) << c.rotation;
        EXPECT_NEAR(fills[0].centre.y, c.partCentre.y, 1e-5f) << c.rotation;
        EXPECT_EQ(fills[0].size, (Vector2{1.f, 1.f}));
        const auto strokes = canvas.Of("stroke");
        ASSERT_EQ(strokes.size(), 1u);
        // The same 2 by 1 at both rotations: sizes are recorded along the sprite's own axes,
        // before the turn. The outline ignores the clip.
        EXPECT_EQ(strokes[0].size, (Vector2{2.f, 1.f}));

        // Slides the clip off to the left, so the visible width is 0.
        bar->SetClipRect(-1.f, 0.f, 1.f, 1.f);
        // The canvas gathers draws over calls, so the fill from before has to go or the check
        // below would find it.
        canvas.draws.clear();
        bar->Draw(canvas);
        EXPECT_TRUE(canvas.Of("fill").empty()) << "an empty bar fills nothing";
    }
}

} // namespace
