#pragma once
// Shared pieces of the animation tests: a skeleton built in code, a callback recorder and a canvas
// that keeps what was drawn.
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Canvas.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace anim_test {

inline engine::AnimationEvent Ev(const std::string& name, float time) {
    engine::AnimationEvent e;
    e.name = name;
    e.time = time;
    return e;
}

// "combo" (0.31 s) carries a@0.101, b@0.207, c@0.213 (b and c share a frame at normal speed) and
// d at its very end; "zero" has an event at 0; "once" is a 0.19 s one-shot; "idle" loops 1 s.
inline engine::SkeletonData TimingSkeleton(const std::string& name = "timing") {
    engine::SkeletonData d;
    d.name = name;
    d.slots = {{"body", {{"torso", 0.5f, 0.8f, {}}}, "torso", {}}};
    d.animations = {
        {"combo", 0.31f, true, {Ev("a", 0.101f), Ev("c", 0.213f), Ev("b", 0.207f), Ev("d", 0.31f)}},
        {"zero", 0.5f, false, {Ev("z", 0.f), Ev("y", 0.25f)}},
        {"once", 0.19f, false, {}},
        {"idle", 1.f, true, {}},
    };
    return d;
}

struct Call {
    std::string what; // "start:combo", "event:a", "complete:combo", "end:combo"
    int frame;
};

// Records the state's callbacks, tagged with the frame set by the test.
class Recorder {
  public:
    explicit Recorder(engine::AnimationState& state) {
        state.OnStart([this](engine::TrackEntry& e) { Note("start:" + e.animationName()); });
        state.OnEnd([this](engine::TrackEntry& e) { Note("end:" + e.animationName()); });
        state.OnComplete([this](engine::TrackEntry& e) { Note("complete:" + e.animationName()); });
        state.OnEvent([this](engine::TrackEntry&, const engine::AnimationEvent& ev) { Note("event:" + ev.name); });
    }
    void Note(const std::string& what) { calls.push_back({what, frame}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.what);
        return out;
    }
    std::vector<Call> calls;
    int frame = 0;
};

struct Drawn {
    std::string kind;     // "rect", "circle", "line", "polygon", "text"
    engine::Vector2 a, b; // centre and size, centre and (radius, 0), the two ends, first point, anchor
    engine::Color color;
    std::string text;
};

class RecordingCanvas : public engine::Canvas {
  public:
    void FillRect(engine::DrawSpace, engine::Vector2 c, engine::Vector2 s, float, engine::Color col) override {
        items.push_back({"rect", c, s, col, {}});
    }
    void StrokeRect(engine::DrawSpace, engine::Vector2 c, engine::Vector2 s, float, engine::Color col) override {
        items.push_back({"stroke", c, s, col, {}});
    }
    void Line(engine::DrawSpace, engine::Vector2 a, engine::Vector2 b, float, engine::Color col) override {
        items.push_back({"line", a, b, col, {}});
    }
    void Circle(engine::DrawSpace, engine::Vector2 c, float r, engine::Color col, bool) override {
        items.push_back({"circle", c, {r, 0.f}, col, {}});
    }
    void Polygon(engine::DrawSpace, std::span<const engine::Vector2> points, engine::Color col) override {
        items.push_back({"polygon", points.empty() ? engine::Vector2{} : points[0], {}, col, {}});
    }
    void Text(engine::DrawSpace, engine::Vector2 at, const std::string& s, float, engine::Color col,
              engine::TextAlign) override {
        items.push_back({"text", at, {}, col, s});
    }
    void PushClip(engine::DrawSpace, engine::Vector2, engine::Vector2) override {}
    void PopClip() override {}

    std::vector<const Drawn*> Of(const std::string& kind) const {
        std::vector<const Drawn*> out;
        for (const auto& d : items)
            if (d.kind == kind) out.push_back(&d);
        return out;
    }
    std::vector<Drawn> items;
};

inline engine::SkeletonAnimation* MakeSkeleton(const std::string& dataName, const std::string& objectName = "fig") {
    return engine::GameObject::Create(objectName)->AddComponent<engine::SkeletonAnimation>(dataName);
}

} // namespace anim_test
