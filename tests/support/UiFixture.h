#pragma once
// Interface test helpers: a UI camera at the origin (screen centre = UI point 0,0; 100 px per unit),
// a sprite collection, hit-box buttons and a canvas that records what is drawn.
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/UiHitBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui_test {

inline constexpr float kPixelsPerUnit = 100.f;
inline const std::string kCollection = "Test";

// Screen pixels of a UI (or world) point under a camera at the origin with orthographicSize 3.6.
inline engine::Vector2 ScreenOf(engine::Vector2 p) {
    return {engine::Screen::width * 0.5f + p.x * kPixelsPerUnit, engine::Screen::height * 0.5f - p.y * kPixelsPerUnit};
}

inline engine::Camera* MakeCamera(bool ui) {
    auto* cam = engine::GameObject::Create(ui ? "UI Camera" : "Main Camera")->AddComponent<engine::Camera>();
    cam->isUiCamera = ui;
    cam->orthographicSize = engine::Screen::height * 0.5f / kPixelsPerUnit;
    return cam;
}

inline void RegisterCollection() {
    engine::SpriteCollection::Register(kCollection, {"btn", "btn_music", "btn_music off", "bar", "icon"});
}

// An object with a hit box (and, when order is given, a sprite of that sorting order) at a UI point.
inline engine::GameObject* MakeBox(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                                   int spriteOrder = -1, engine::DrawSpace space = engine::DrawSpace::Ui) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::UiHitBox>(size, engine::Vector2{}, space);
    if (spriteOrder >= 0) {
        auto* s = go->AddComponent<engine::Sprite>(kCollection, "btn", size);
        s->SetSortingOrder(spriteOrder);
        s->SetDrawSpace(space);
    }
    return go;
}

struct Draw {
    std::string kind; // "fill", "stroke", "line", "disc", "ring", "polygon", "text"
    engine::DrawSpace space;
    engine::Vector2 centre;
    engine::Vector2 size; // fill/stroke: the rectangle; text: (height, 0)
    float rotation;
    engine::Color color;
    std::string text;
    engine::TextAlign align;
};

class RecordingCanvas : public engine::Canvas {
  public:
    std::vector<Draw> draws;
    void FillRect(engine::DrawSpace s, engine::Vector2 c, engine::Vector2 size, float rot, engine::Color col) override {
        draws.push_back({"fill", s, c, size, rot, col, {}, engine::TextAlign::Center});
    }
    void StrokeRect(engine::DrawSpace s, engine::Vector2 c, engine::Vector2 size, float rot,
                    engine::Color col) override {
        draws.push_back({"stroke", s, c, size, rot, col, {}, engine::TextAlign::Center});
    }
    // Kept at its middle, with its run as the size and its width as the rotation's place.
    void Line(engine::DrawSpace s, engine::Vector2 a, engine::Vector2 b, float width, engine::Color col) override {
        draws.push_back({"line", s, (a + b) * 0.5f, b - a, width, col, {}, engine::TextAlign::Center});
    }
    // Kept at its centre, with (radius, radius) as its size.
    void Circle(engine::DrawSpace s, engine::Vector2 c, float r, engine::Color col, bool filled) override {
        draws.push_back({filled ? "disc" : "ring", s, c, {r, r}, 0.f, col, {}, engine::TextAlign::Center});
    }
    // Kept at the points' mean, with the points' extent as its size.
    void Polygon(engine::DrawSpace s, std::span<const engine::Vector2> points, engine::Color col) override {
        engine::Vector2 lo = points.empty() ? engine::Vector2{} : points[0], hi = lo;
        for (const engine::Vector2& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        draws.push_back({"polygon", s, (lo + hi) * 0.5f, hi - lo, 0.f, col, {}, engine::TextAlign::Center});
    }
    void Text(engine::DrawSpace s, engine::Vector2 anchor, const std::string& utf8, float size, engine::Color col,
              engine::TextAlign align) override {
        draws.push_back({"text", s, anchor, {size, 0.f}, 0.f, col, utf8, align});
    }
    void PushClip(engine::DrawSpace, engine::Vector2, engine::Vector2) override {}
    void PopClip() override {}

    std::vector<Draw> Of(const std::string& kind) const {
        std::vector<Draw> out;
        for (const Draw& d : draws)
            if (d.kind == kind) out.push_back(d);
        return out;
    }
};

} // namespace ui_test
