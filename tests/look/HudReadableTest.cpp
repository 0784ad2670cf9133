// The texts of the online play screens' interface that stand straight on the field (the fighter's level, the match's
// title and counters, the arena's clock, pots and kill feed) read against whatever the camera shows behind them: the
// sky's sun, its hills, on every sky and wherever the camera follows the fighter to. Drawn as the window's software
// renderer draws them, into a picture in memory, and read from its pixels.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/TargetController.h"
#include "defense/DefensePUN.h"
#include "hero/CameraFollow.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/World.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/CoopFixture.h"
#include "support/OffscreenPicture.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::OffscreenPicture;

// Below this contrast between a text's colour and what lies round its strokes the text is lost in its ground (the
// sun behind a white number, a name in a colour as bright as the sky).
constexpr float kContrast = 2.f;
// A text reads when no more than this share of its strokes' edges lie on too faint a ground.
constexpr float kFaintShare = 0.1f;
// How far past the edge of a stroke its ground is read: the pixel beyond the one the edge's smoothing tints.
constexpr int kGround = 2;

float Linear(uint32_t channel) {
    const float c = static_cast<float>(channel) / 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(uint32_t rgb) {
    return 0.2126f * Linear(rgb >> 16 & 0xff) + 0.7152f * Linear(rgb >> 8 & 0xff) + 0.0722f * Linear(rgb & 0xff);
}

float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

uint32_t ToRgb(engine::Color c) {
    const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Whether a pixel is the text's own colour, where a stroke covers it whole.
bool OfStroke(uint32_t pixel, uint32_t text) {
    int apart = 0;
    for (int shift : {16, 8, 0})
        apart += std::abs(static_cast<int>(pixel >> shift & 0xff) - static_cast<int>(text >> shift & 0xff));
    return apart <= 40;
}

// The share of the edges of TEXT's strokes, as drawn in PICTURE, whose ground is too faint to read it on.
float FaintShare(OffscreenPicture& picture, const engine::TextMesh& text) {
    const uint32_t colour = ToRgb(text.color());
    const float own = Luminance(colour);
    const engine::ScreenSpace ui = engine::ScreenSpace::Of(text.drawSpace());
    int edges = 0, faint = 0;
    const auto ground = [&](int x, int y) {
        if (x < 0 || x >= engine::Screen::width) return;
        const uint32_t under = picture.Pixel(x, y);
        if (OfStroke(under, colour)) return; // the next stroke of the same letter
        ++edges;
        faint += Contrast(own, Luminance(under)) < kContrast;
    };
    for (const engine::TextMesh::Rect& line : text.LineRects()) {
        const engine::Vector2 a = ui.ToScreen(line.min), b = ui.ToScreen(line.max);
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x)))),
                  x1 = std::min(engine::Screen::width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y)))),
                  y1 = std::min(engine::Screen::height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!OfStroke(picture.Pixel(x, y), colour)) continue;
                if (x == 0 || !OfStroke(picture.Pixel(x - 1, y), colour)) ground(x - kGround, y);
                if (x + 1 >= engine::Screen::width || !OfStroke(picture.Pixel(x + 1, y), colour))
                    ground(x + kGround, y);
            }
    }
    return edges == 0 ? 0.f : static_cast<float>(faint) / static_cast<float>(edges);
}

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The interface texts of the frame just drawn that stand on no interface picture, by their object's path.
std::map<std::string, const engine::TextMesh*> BareTexts() {
    std::map<std::string, const engine::TextMesh*> bare;
    std::vector<std::pair<engine::Vector2, engine::Vector2>> grounds;
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder()) {
        if (d->drawSpace() != engine::DrawSpace::Ui) continue;
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(d)) {
            if (!sprite->isActiveAndEnabled() || sprite->color().a < 0.9f) continue;
            const engine::Vector3 scale = sprite->transform()->lossyScale();
            const engine::Vector2 half{sprite->size().x * std::fabs(scale.x) / 2.f,
                                       sprite->size().y * std::fabs(scale.y) / 2.f};
            const engine::Vector2 at = sprite->transform()->position();
            grounds.push_back({at - half, at + half});
        } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(d)) {
            if (!text->isActiveAndEnabled() || text->text().empty()) continue;
            const auto lines = text->LineRects();
            const bool grounded = std::any_of(grounds.begin(), grounds.end(), [&](const auto& g) {
                return std::all_of(lines.begin(), lines.end(), [&](const engine::TextMesh::Rect& r) {
                    return r.min.x >= g.first.x && r.min.y >= g.first.y && r.max.x <= g.second.x &&
                           r.max.y <= g.second.y;
                });
            });
            if (!grounded && !lines.empty()) bare[PathOf(*text->gameObject())] = text;
        }
    }
    return bare;
}

// What a sweep of the camera found: per text, where it read worst, and a picture of that frame once it failed.
struct Worst {
    float share = 0.f;
    std::string where, picture;
};
using Findings = std::map<std::string, Worst>;

// A file name of the test's temporary folder for a picture of a text that failed to read.
std::string PictureFile(const std::string& path) {
    std::string name = "unreadable-" + path + ".png";
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == ' '; }, '_');
    return ::testing::TempDir() + name;
}

// Draws a frame of the world of this thread with its main camera at X (STEP runs it), and notes how each bare
// text read.
void DrawAt(OffscreenPicture& picture, float x, const std::string& sky, Findings& findings,
            const std::function<void()>& step) {
    engine::Camera::main()->transform()->SetPosition({x, 0.f, -10.f});
    picture.BeginFrame();
    step();
    for (const auto& [path, text] : BareTexts()) {
        const float share = FaintShare(picture, *text);
        Worst& w = findings[path];
        if (share <= w.share) continue;
        w = {share, sky + " with the camera at x " + std::to_string(x), {}};
        if (share > kFaintShare && picture.Save(PictureFile(path))) w.picture = PictureFile(path);
    }
}

void ExpectReadable(const Findings& findings, const std::vector<std::string>& expected) {
    for (const std::string& path : expected)
        EXPECT_TRUE(findings.count(path)) << path << " was not drawn";
    for (const auto& [path, worst] : findings)
        EXPECT_LE(worst.share, kFaintShare)
            << path << ": " << std::lround(worst.share * 100.f) << " % of its edges on too faint a ground, on "
            << worst.where << " (drawn in " << worst.picture << ")";
}

// The main camera stands where the test puts it, not where the fighter would take it.
void HoldCamera() {
    for (CameraFollow* follow : engine::FindObjectsOfType<CameraFollow>())
        follow->SetEnabled(false);
}

TEST(HudReadable, TheCoopMatchsTextsReadOnEverySkyWhereverTheCameraGoes) {
    const std::shared_ptr<engine::net::MemoryHub> hub = engine::net::MemoryHub::Create();
    testing_support::CoopFixture p{[&hub] { return hub->NewClient(); }, false, false, true};
    p.peers.UseFrameClock(*hub);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.StepUntil(
        [&p] { return p.Get(0, [] { return testing_support::CoopFixture::Match().playerPUN; }) != nullptr; }, 300));
    p.Step(5);
    Findings findings;
    p.Run(0, [&] {
        OffscreenPicture picture;
        ASSERT_TRUE(picture.ready());
        picture.Attach();
        HoldCamera();
        engine::Transform* backdrop = testing_support::CoopFixture::Match().pointInstanceBG;
        ASSERT_NE(backdrop, nullptr);
        for (int sky = 0; sky < 8; ++sky) {
            const std::vector<engine::Transform*> old = backdrop->children();
            for (engine::Transform* child : old)
                engine::Destroy(&child->gameObject());
            engine::GameObject* bg = engine::Instantiate("Arena/BG/" + std::to_string(sky), {}, 0.f, backdrop);
            ASSERT_NE(bg, nullptr);
            bg->transform().SetLocalPosition({-7.f, 0.f, 0.f});
            // The main camera's reach on the co-op field.
            for (float x = -6.5f; x <= 13.f; x += 0.5f)
                DrawAt(picture, x, "sky " + std::to_string(sky), findings,
                       [] { engine::World::Current().Frame(testing_support::Scenario::kStep); });
        }
        picture.Detach();
    });
    ExpectReadable(findings, {"FighterHud/LevelText"});
}

// Alice alone in an arena match over the in-memory room service; false when her fighter never came.
bool EnterTheArenaAlone(testing_support::Scenario& world, std::shared_ptr<engine::net::MemoryHub>& hub) {
    if (!world.Boot("Shop")) return false;
    hub = engine::net::MemoryHub::Create();
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    GameManager::userName = "Alice";
    GameManager::totalCoin = 25000;
    ArenaController::modePlay = 0;
    engine::SceneManager::LoadScene("GamePlayArena");
    return world.StepUntil([] { return ArenaFighter::Local() != nullptr; }, 600);
}

TEST(HudReadable, TheArenasTextsReadWhereverTheCameraGoes) {
    testing_support::Scenario world;
    std::shared_ptr<engine::net::MemoryHub> hub;
    ASSERT_TRUE(EnterTheArenaAlone(world, hub));
    world.Step(30);
    // A full feed: four kills at once, one of a long name.
    ArenaController* arena = ArenaController::Find();
    ASSERT_NE(arena, nullptr);
    arena->SetKillerWorld("Alice", 0, "Bartholomew the Unyielding", 1);
    arena->SetKillerWorld("Cira", 1, "Alice", 0);
    arena->SetKillerWorld("Dena", 1, "Bert", 0);
    arena->SetKillerWorld("Bert", 0, "Cira", 1);
    world.Step(5);
    OffscreenPicture picture;
    ASSERT_TRUE(picture.ready());
    picture.Attach();
    HoldCamera();
    Findings findings;
    // The main camera's reach on the arena's wider field.
    for (float x = -10.7f; x <= 18.7f; x += 0.5f)
        DrawAt(picture, x, "the arena's sky", findings, [&world] { world.Step(); });
    picture.Detach();
    ExpectReadable(findings, {"Clock", "Pots", "KillFeed/LayerKill/Killer", "KillFeed/LayerKill/Victim"});
}

// The screen rectangle of a rectangle of SPACE.
struct Pixels {
    float x0, y0, x1, y1;
};
Pixels ToPixels(engine::DrawSpace space, engine::Vector2 min, engine::Vector2 max) {
    const engine::ScreenSpace s = engine::ScreenSpace::Of(space);
    const engine::Vector2 a = s.ToScreen(min), b = s.ToScreen(max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
bool Meet(const Pixels& a, const Pixels& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The interface's texts of the frame just drawn, line by line, by object path.
std::vector<std::pair<std::string, Pixels>> InterfaceLines() {
    std::vector<std::pair<std::string, Pixels>> lines;
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder())
        if (const auto* text = dynamic_cast<const engine::TextMesh*>(d);
            text && text->drawSpace() == engine::DrawSpace::Ui && text->isActiveAndEnabled())
            for (const engine::TextMesh::Rect& r : text->LineRects())
                lines.push_back({PathOf(*text->gameObject()), ToPixels(engine::DrawSpace::Ui, r.min, r.max)});
    return lines;
}

// The capture point's hold time, by the fight, wherever the camera follows the fighter to, runs into none of the
// interface's texts: the clock, the pots, the side's own hold time, the feed.
TEST(HudReadable, TheCapturePointsHoldTimeStaysClearOfTheInterface) {
    testing_support::Scenario world;
    std::shared_ptr<engine::net::MemoryHub> hub;
    ASSERT_TRUE(EnterTheArenaAlone(world, hub));
    engine::GameObject* point = engine::GameObject::FindWithTag(TargetController::kTag);
    ASSERT_NE(point, nullptr);
    // Held by the red side.
    point->GetComponent<TargetController>()->isTeam = 1;
    world.Step(2);
    const engine::TextMesh* time = point->GetComponent<TargetController>()->txtTime.get();
    ASSERT_TRUE(time && time->isActiveAndEnabled());
    HoldCamera();
    for (float x = -10.7f; x <= 18.7f; x += 0.5f) {
        engine::Camera::main()->transform()->SetPosition({x, 0.f, -10.f});
        world.Step();
        ASSERT_TRUE(time->isActiveAndEnabled());
        for (const engine::TextMesh::Rect& r : time->LineRects()) {
            const Pixels shown = ToPixels(time->drawSpace(), r.min, r.max);
            for (const auto& [path, piece] : InterfaceLines())
                EXPECT_FALSE(Meet(shown, piece))
                    << "the hold time \"" << time->text() << "\" runs into " << path << " with the camera at x " << x;
        }
    }
}

} // namespace
