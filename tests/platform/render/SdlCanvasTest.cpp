// The window canvas's shapes in pixels, drawn into an off-screen software target: which pixels each shape
// covers and that a see-through shape blends once. Interface space: 1 unit is 1 pixel, origin at the centre,
// y up.
#include "platform/render/SdlCanvas.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using engine::Color;
using engine::DrawSpace;
using engine::Vector2;

class SdlCanvasPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::width, engine::Screen::height, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        canvas_ = std::make_unique<engine::SdlCanvas>(renderer_);
        canvas_->BeginFrame();
        background_ = At({0.f, 300.f});
    }
    void TearDown() override {
        canvas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        engine::World::Reset();
    }
    // 0xRRGGBB at a point of interface space.
    uint32_t At(Vector2 p) {
        SDL_RenderFlush(renderer_);
        const int x = static_cast<int>(p.x) + engine::Screen::width / 2;
        const int y = engine::Screen::height / 2 - static_cast<int>(p.y) - 1;
        const auto* px = static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch + x * 4;
        return uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2];
    }
    bool Painted(Vector2 p) { return At(p) != background_; }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlCanvas> canvas_;
    uint32_t background_ = 0;
};

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};

TEST_F(SdlCanvasPixels, BoxesCoverTheirAreaUprightOrTurned) {
    canvas_->FillRect(DrawSpace::Ui, {-200.f, 0.f}, {100.f, 60.f}, 0.f, kRed);
    EXPECT_EQ(At({-200.f, 0.f}), 0xff0000u);
    EXPECT_EQ(At({-152.f, 28.f}), 0xff0000u) << "inside the corner";
    EXPECT_FALSE(Painted({-146.f, 0.f}));
    EXPECT_FALSE(Painted({-200.f, 34.f}));
    // Turned by 45 degrees a square is a diamond: its centre and tips are painted, its box's corners are not.
    canvas_->FillRect(DrawSpace::Ui, {200.f, 0.f}, {100.f, 100.f}, 45.f, kRed);
    EXPECT_TRUE(Painted({200.f, 0.f}));
    EXPECT_TRUE(Painted({200.f, 66.f}));
    EXPECT_TRUE(Painted({266.f, 0.f}));
    EXPECT_FALSE(Painted({245.f, 45.f}));
    EXPECT_FALSE(Painted({155.f, -45.f}));
}

TEST_F(SdlCanvasPixels, DiscsRingsAndLinesCoverWhatTheyShould) {
    canvas_->Circle(DrawSpace::Ui, {-300.f, 0.f}, 40.f, kRed, true);
    EXPECT_TRUE(Painted({-300.f, 0.f}));
    EXPECT_TRUE(Painted({-300.f, 37.f}));
    EXPECT_FALSE(Painted({-300.f, 44.f}));
    EXPECT_FALSE(Painted({-270.f, 30.f})) << "outside the disc, inside its box";
    canvas_->Circle(DrawSpace::Ui, {0.f, 0.f}, 40.f, kRed, false);
    EXPECT_FALSE(Painted({0.f, 0.f})) << "a ring is hollow";
    EXPECT_TRUE(Painted({40.f, 0.f}));
    EXPECT_TRUE(Painted({0.f, -40.f}));
    canvas_->Line(DrawSpace::Ui, {200.f, -100.f}, {400.f, 100.f}, 8.f, kRed);
    EXPECT_TRUE(Painted({300.f, 0.f}));
    EXPECT_TRUE(Painted({302.f, -1.f}));
    EXPECT_FALSE(Painted({310.f, -10.f}));
}

TEST_F(SdlCanvasPixels, PolygonsFillTheirInsideOnlyConcaveOrNot) {
    // A "U": two posts joined at the bottom; the notch between the posts stays empty.
    const std::array<Vector2, 8> u{{{-100.f, -60.f},
                                    {100.f, -60.f},
                                    {100.f, 60.f},
                                    {60.f, 60.f},
                                    {60.f, -20.f},
                                    {-60.f, -20.f},
                                    {-60.f, 60.f},
                                    {-100.f, 60.f}}};
    canvas_->Polygon(DrawSpace::Ui, u, kRed);
    EXPECT_TRUE(Painted({-80.f, 40.f}));
    EXPECT_TRUE(Painted({80.f, 40.f}));
    EXPECT_TRUE(Painted({0.f, -40.f}));
    EXPECT_FALSE(Painted({0.f, 20.f})) << "the notch";
    EXPECT_FALSE(Painted({0.f, -70.f}));
    // Fewer than three points, or a point that is not a number, draw nothing.
    const std::array<Vector2, 2> two{{{-300.f, -100.f}, {-200.f, 100.f}}};
    canvas_->Polygon(DrawSpace::Ui, two, kRed);
    const std::array<Vector2, 3> broken{{{-300.f, -100.f}, {-200.f, 100.f}, {NAN, 0.f}}};
    canvas_->Polygon(DrawSpace::Ui, broken, kRed);
    EXPECT_FALSE(Painted({-250.f, 0.f}));
}

TEST_F(SdlCanvasPixels, SeeThroughShapesBlendOnceOverWhatIsUnder) {
    canvas_->FillRect(DrawSpace::Ui, {0.f, 0.f}, {400.f, 200.f}, 0.f, {1.f, 1.f, 1.f, 1.f});
    const Color half{0.f, 0.f, 0.f, 0.5f};
    canvas_->Circle(DrawSpace::Ui, {-100.f, 0.f}, 50.f, half, true);
    canvas_->FillRect(DrawSpace::Ui, {100.f, 0.f}, {80.f, 80.f}, 30.f, half);
    for (const Vector2 p : {Vector2{-100.f, 0.f}, Vector2{-100.f, 45.f}, Vector2{100.f, 0.f}, Vector2{100.f, 30.f}}) {
        const uint32_t grey = At(p) & 0xffu;
        EXPECT_NEAR(static_cast<int>(grey), 128, 3) << "at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(At({0.f, 0.f}), 0xffffffu);
}

TEST_F(SdlCanvasPixels, ShapesReachingIntoTheScreenFromOutsideAreDrawnUpToTheEdge) {
    // Centred off the screen's left edge, each still covers its part inside; wholly outside, nothing shows.
    canvas_->FillRect(DrawSpace::Ui, {-660.f, 200.f}, {60.f, 40.f}, 0.f, kRed);
    canvas_->Circle(DrawSpace::Ui, {-650.f, 0.f}, 40.f, kRed, true);
    canvas_->FillRect(DrawSpace::Ui, {-650.f, -200.f}, {60.f, 60.f}, 45.f, kRed);
    canvas_->Circle(DrawSpace::Ui, {-800.f, 100.f}, 40.f, kRed, true);
    EXPECT_TRUE(Painted({-638.f, 200.f}));
    EXPECT_TRUE(Painted({-638.f, 0.f}));
    EXPECT_TRUE(Painted({-638.f, -200.f}));
    EXPECT_FALSE(Painted({-638.f, 100.f}));
}

} // namespace
