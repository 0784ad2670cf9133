// The window canvas's shapes in pixels, drawn into an off-screen software target through SDL's renderer and
// straight into the picture as in a window: which pixels each shape covers, that a see-through shape blends
// once, and that both ways give the same pixels. Interface space: 1 unit is 1 pixel, origin at the centre, y up.
#include "platform/render/SdlCanvas.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

namespace {

using engine::Color;
using engine::DrawSpace;
using engine::Vector2;

// A 1280x720 picture with SDL's software renderer over it and the window's canvas on that: a picture in memory
// (SDL draws each call at once), or the picture of a window of SDL's off-screen video driver (SDL queues the
// calls until a flush, as in a real window).
struct Target {
    Target(Uint32 format, bool direct)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, engine::Screen::width, engine::Screen::height, 32, format)) {
        if (surface) Start(SDL_CreateSoftwareRenderer(surface), direct);
    }
    // A window's picture: null renderer and canvas when SDL has no off-screen video driver.
    explicit Target(bool direct) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        video = true;
        window =
            SDL_CreateWindow("canvas test", 0, 0, engine::Screen::width, engine::Screen::height, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        surface = r ? SDL_GetWindowSurface(window) : nullptr;
        if (surface) Start(r, direct);
    }
    ~Target() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) {
            SDL_DestroyWindow(window);
        } else if (surface) {
            SDL_FreeSurface(surface);
        }
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // 0xRRGGBB of a picture's pixel, after what the renderer holds queued is drawn.
    uint32_t Pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlCanvas> canvas;
    bool video = false;

  private:
    void Start(SDL_Renderer* r, bool direct) {
        renderer = r;
        if (!renderer) return;
        engine::SdlCanvas::Target picture;
        if (direct) picture = [s = surface] { return s; };
        canvas = std::make_unique<engine::SdlCanvas>(renderer, std::move(picture));
        canvas->BeginFrame();
    }
};

// Through SDL's renderer into an RGBA picture, or filled straight into an RGB888 one (a window's format).
class SdlCanvasPixels : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        engine::World::Reset();
        target_ = std::make_unique<Target>(GetParam() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32, GetParam());
        ASSERT_TRUE(target_->canvas) << SDL_GetError();
        canvas_ = target_->canvas.get();
        background_ = At({0.f, 300.f});
    }
    void TearDown() override {
        target_.reset();
        engine::World::Reset();
    }
    // 0xRRGGBB at a point of interface space.
    uint32_t At(Vector2 p) {
        return target_->Pixel(static_cast<int>(p.x) + engine::Screen::width / 2,
                              engine::Screen::height / 2 - static_cast<int>(p.y) - 1);
    }
    bool Painted(Vector2 p) { return At(p) != background_; }

    std::unique_ptr<Target> target_;
    engine::SdlCanvas* canvas_ = nullptr;
    uint32_t background_ = 0;
};

constexpr Color kRed{1.f, 0.f, 0.f, 1.f};

TEST_P(SdlCanvasPixels, BoxesCoverTheirAreaUprightOrTurned) {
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

TEST_P(SdlCanvasPixels, DiscsRingsAndLinesCoverWhatTheyShould) {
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

TEST_P(SdlCanvasPixels, PolygonsFillTheirInsideOnlyConcaveOrNot) {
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

TEST_P(SdlCanvasPixels, SeeThroughShapesBlendOnceOverWhatIsUnder) {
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

TEST_P(SdlCanvasPixels, ShapesReachingIntoTheScreenFromOutsideAreDrawnUpToTheEdge) {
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

INSTANTIATE_TEST_SUITE_P(Ways, SdlCanvasPixels, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Direct" : "ThroughSdl"; });

TEST(SdlCanvasDirectFill, FillsEveryPixelAsSdlsSoftwareRendererDoes) {
    engine::World::Reset();
    // In windows, so SDL holds its calls queued between the canvas's own fills.
    Target direct(true), sdl(false);
    if (!direct.video) GTEST_SKIP() << "SDL has no off-screen video driver: " << SDL_GetError();
    ASSERT_TRUE(direct.canvas && sdl.canvas) << SDL_GetError();
    ASSERT_EQ(direct.surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
    const Color colours[] = {{1.f, 0.2f, 0.1f, 1.f},
                             {0.1f, 0.8f, 0.3f, 0.5f},
                             {0.9f, 0.9f, 0.2f, 0.2f},
                             {0.3f, 0.4f, 1.f, 0.996f},
                             {1.f, 1.f, 1.f, 0.01f}};
    for (Target* t : {&direct, &sdl}) {
        engine::SdlCanvas& c = *t->canvas;
        for (int i = 0; i < 5; ++i) {
            const Color colour = colours[i];
            const float dx = -520.f + 230.f * static_cast<float>(i);
            // Corners and sizes off the pixel grid, turned boxes, discs, rings, lines thin and wide, a concave
            // polygon, a text tinted in colour, alpha or both, each over what the shapes before it left.
            c.FillRect(DrawSpace::Ui, {dx + 0.3f, 200.7f}, {133.3f, 55.5f}, 0.f, colour);
            c.FillRect(DrawSpace::Ui, {dx + 20.f, 180.f}, {0.4f, 70.f}, 0.f, colour);
            c.FillRect(DrawSpace::Ui, {dx + 40.f, 120.f}, {90.f, 60.f}, 17.f + 11.f * static_cast<float>(i), colour);
            c.Circle(DrawSpace::Ui, {dx + 10.5f, 20.25f}, 47.3f, colour, true);
            c.Circle(DrawSpace::Ui, {dx + 30.f, 40.f}, 35.f, colour, false);
            c.Line(DrawSpace::Ui, {dx - 60.f, -60.f}, {dx + 80.f, -20.f}, 0.5f, colour);
            c.Line(DrawSpace::Ui, {dx - 60.f, -90.f}, {dx + 70.f, -40.f}, 7.f, colour);
            const std::array<Vector2, 6> notch{{{dx - 50.f, -200.f},
                                                {dx + 50.f, -200.f},
                                                {dx + 50.f, -120.f},
                                                {dx, -170.f},
                                                {dx - 50.f, -120.f},
                                                {dx - 20.f, -160.f}}};
            c.Polygon(DrawSpace::Ui, notch, colour);
            c.Text(DrawSpace::Ui, {dx, -240.f}, "Korvath 123", 30.f, colour, engine::TextAlign::Center);
            // A box over the text just drawn: what the renderer holds queued comes first.
            c.FillRect(DrawSpace::Ui, {dx + 30.f, -240.f}, {40.f, 12.f}, 0.f, colours[(i + 1) % 5]);
        }
        // Clipped, partly outside the screen, and reaching in from beyond its edges.
        c.PushClip(DrawSpace::Ui, {-700.f, -330.f}, {-300.f, -290.f});
        c.FillRect(DrawSpace::Ui, {-600.f, -300.f}, {500.f, 100.f}, 0.f, colours[1]);
        c.Circle(DrawSpace::Ui, {-500.f, -310.f}, 60.f, colours[0], true);
        c.Text(DrawSpace::Ui, {-520.f, -300.f}, "clipped", 40.f, colours[0], engine::TextAlign::Left);
        c.PopClip();
        // Texts tinted and plain white (which SDL blends its own way), across the left edge.
        c.Text(DrawSpace::Ui, {-640.f, 300.f}, "edge edge", 36.f, colours[1], engine::TextAlign::Center);
        c.Text(DrawSpace::Ui, {-300.f, 300.f}, "white", 36.f, {1.f, 1.f, 1.f, 1.f}, engine::TextAlign::Left);
        c.Text(DrawSpace::Ui, {-250.f, 305.f}, "over white", 36.f, colours[4], engine::TextAlign::Left);
        c.FillRect(DrawSpace::Ui, {640.f, 0.f}, {80.f, 800.f}, 0.f, colours[2]);
        c.Circle(DrawSpace::Ui, {0.f, 370.f}, 30.f, colours[3], true);
        c.FillRect(DrawSpace::Ui, {0.f, -360.f}, {1400.f, 9.f}, 3.f, colours[0]);
    }
    int differing = 0;
    for (int y = 0; y < engine::Screen::height; ++y)
        for (int x = 0; x < engine::Screen::width; ++x)
            if (direct.Pixel(x, y) != sdl.Pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    engine::World::Reset();
}

} // namespace
