// From a point in a draw space to a pixel of the window: camera, then letterbox.
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ScreenSpace.h"
#include "platform/render/Letterbox.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::DrawSpace;
using engine::Letterbox;
using engine::ScreenSpace;
using engine::Vector2;

// The flag, not the object's name, makes it the interface camera. The size is half the height of
// the view in world units: 3.6 shows 7.2 units on 720 pixels, so 100 pixels a unit.
Camera* MakeCamera(Vector2 at, float size, bool ui = false) {
    auto* go = engine::GameObject::Create(ui ? "UICamera" : "MainCamera");
    go->transform().SetPosition({at.x, at.y, -10.f});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->isUiCamera = ui;
    return cam;
}

// A hundredth of a pixel leaves room for float rounding only.
void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST(Letterbox, FitsTheLogicalScreenWholeAndCentred) {
    struct Case {
        int w, h;
        Letterbox want;
    };
    // The smaller of the two ratios sets the scale, and the rest is split into equal bars. For
    // 640x480 that is 0.5 (not 480/720), so the height is 360 and y is (480 - 360) / 2 = 60. For
    // 1000x1000 it is 0.78125: the height 562.5 becomes 562 and y is 219.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 1.f}},
        {2560, 1440, {0, 0, 2560, 1440, 2.f}},
        {640, 480, {0, 60, 640, 360, 0.5f}}, // taller: bars above and below
        {1280, 1024, {0, 152, 1280, 720, 1.f}},
        {1920, 720, {320, 0, 1280, 720, 1.f}}, // wider: bars left and right
        {1000, 1000, {0, 219, 1000, 562, 0.78125f}},
    };
    for (const auto& c : cases) {
        const Letterbox b = Letterbox::Fit(c.w, c.h);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(b.x, c.want.x) << what;
        EXPECT_EQ(b.y, c.want.y) << what;
        EXPECT_EQ(b.w, c.want.w) << what;
        EXPECT_EQ(b.h, c.want.h) << what;
        EXPECT_FLOAT_EQ(b.scale, c.want.scale) << what;
    }
    // A window without any area must give an empty box.
    const Letterbox none = Letterbox::Fit(0, 0);
    EXPECT_EQ(none.w, 0);
}

TEST(ScreenMapping, WorldPointsLandWhereTheCameraAndLetterboxPutThem) {
    struct Case {
        const char* what;
        Vector2 camera;
        float size;
        Vector2 shake;
        int windowW, windowH;
        Vector2 world;
        Vector2 windowPixel;
    };
    // "bigger view" has 720 / 14.4 = 50 pixels a unit, so {1, 1} lands at 640 + 50 and 360 - 50,
    // as y points up in the world and down on screen. "bars above and below" maps its corner to
    // {0, 720} on the logical screen, which halves to 360 and moves down by the bar of 60 to 420.
    const Case cases[] = {
        {"centre of the view", {0, 0}, 3.6f, {}, 1280, 720, {0, 0}, {640, 360}},
        {"top-left corner", {0, 0}, 3.6f, {}, 1280, 720, {-6.4f, 3.6f}, {0, 0}},
        {"moved camera", {10, 2}, 3.6f, {}, 1280, 720, {10, 2}, {640, 360}},
        {"bigger view", {0, 0}, 7.2f, {}, 1280, 720, {1, 1}, {690, 310}},
        {"shake moves the view", {0, 0}, 3.6f, {0.5f, 0}, 1280, 720, {0.5f, 0}, {640, 360}},
        {"double-size window", {0, 0}, 3.6f, {}, 2560, 1440, {1, 0}, {1480, 720}},
        {"bars above and below", {0, 0}, 3.6f, {}, 640, 480, {-6.4f, -3.6f}, {0, 420}},
        {"bars left and right", {0, 0}, 3.6f, {}, 1920, 720, {6.4f, 3.6f}, {1600, 0}},
    };
    for (const auto& c : cases) {
        // A new scenario for each case, so the camera of the case before does not take part.
        testing_support::Scenario world;
        Camera* cam = MakeCamera(c.camera, c.size);
        cam->shakeOffset = c.shake;
        const Vector2 logical = ScreenSpace::Of(DrawSpace::World).ToScreen(c.world);
        ExpectNear(logical, cam->WorldToScreenPoint(c.world), std::string(c.what) + ": as the camera maps it");
        const Letterbox box = Letterbox::Fit(c.windowW, c.windowH);
        // Scale first, then the offset of the bars: the offset is already in window pixels and
        // must not be scaled.
        const Vector2 pixel{static_cast<float>(box.x) + logical.x * box.scale,
                            static_cast<float>(box.y) + logical.y * box.scale};
        ExpectNear(pixel, c.windowPixel, c.what);
    }
}

TEST(ScreenMapping, UiSpaceUsesTheUiCameraOrPixelsFromTheCentre) {
    testing_support::Scenario world;
    MakeCamera({100, 100}, 2.f); // a world camera does not frame the interface
    const ScreenSpace bare = ScreenSpace::Of(DrawSpace::Ui);
    ExpectNear(bare.ToScreen({0, 0}), {640, 360}, "origin at the centre");
    ExpectNear(bare.ToScreen({100, 50}), {740, 310}, "1 unit is 1 pixel, y up");
    EXPECT_FLOAT_EQ(bare.pixelsPerUnit(), 1.f);

    MakeCamera({0, 0}, 3.6f, true);
    // Asked for again now that an interface camera exists; "bare" was taken without one.
    const ScreenSpace ui = ScreenSpace::Of(DrawSpace::Ui);
    // The bottom-right corner: 640 + 6.4 * 100 and 360 + 3.6 * 100.
    ExpectNear(ui.ToScreen({6.4f, -3.6f}), {1280, 720}, "through the UI camera");
    EXPECT_FLOAT_EQ(ui.ToPixels(1.f), 100.f);
}

TEST(ScreenMapping, WithoutAWorldCameraTheDefaultViewIsAtTheOrigin) {
    testing_support::Scenario world;
    const ScreenSpace s = ScreenSpace::Of(DrawSpace::World);
    ExpectNear(s.ToScreen({0, 0}), {640, 360}, "origin");
    // The same scale as a camera of size 3.6 gives.
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 100.f);
}

TEST(ScreenMapping, ACameraWithNoSizeIsLoggedAndLeftOut) {
    testing_support::Scenario world;
    // A size of 0 would mean dividing by a view of no height. The camera stands away from the
    // origin so that using its position would show as well.
    MakeCamera({5, 5}, 0.f);
    engine::Log::StartCapture();
    const ScreenSpace s = ScreenSpace::Of(DrawSpace::World);
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("orthographicSize 0"));
    // With the default scale but this camera's position, the origin would land at {140, 860} and
    // not in the centre.
    ExpectNear(s.ToScreen({0, 0}), {640, 360}, "drawn as without a camera");
}

} // namespace
