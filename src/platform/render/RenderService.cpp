/*
 * Runs the render pass: the constructor registers Draw as a Render system, and Draw sorts the
 * active drawables and sends them through a TextRecorder to the window's canvas. The recorder
 * forwards each call and notes the strings in textsDrawn_, which lasts until the next Draw. In
 * debug view the collider outlines go in between the world and UI drawables.
 */
#include "platform/render/RenderService.h"

#include "platform/core/GameObject.h"
#include "platform/render/ColliderOutlines.h"

#include <algorithm>

namespace engine {
namespace {

// Passes every draw on to the window's canvas and keeps the texts.
class TextRecorder : public Canvas {
  public:
    // Drawables see this wrapper and not the window's canvas, so the debug flag has to be set
    // here. The recorder only borrows both references and must not outlive them.
    TextRecorder(Canvas& target, std::vector<std::string>& texts, bool debugView) : target_(target), texts_(texts) {
        SetDebugView(debugView);
    }
    void FillRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) override {
        target_.FillRect(space, center, size, rotationDeg, color);
    }
    void StrokeRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) override {
        target_.StrokeRect(space, center, size, rotationDeg, color);
    }
    void Line(DrawSpace space, Vector2 a, Vector2 b, float width, Color color) override {
        target_.Line(space, a, b, width, color);
    }
    void Circle(DrawSpace space, Vector2 center, float radius, Color color, bool filled) override {
        target_.Circle(space, center, radius, color, filled);
    }
    void Polygon(DrawSpace space, std::span<const Vector2> points, Color color) override {
        target_.Polygon(space, points, color);
    }
    void Text(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
              TextAlign align) override {
        // Recorded before the target decides whether to draw, so a text that is clipped away or
        // off the screen is listed too.
        texts_.push_back(utf8);
        target_.Text(space, anchor, utf8, size, color, align);
    }
    void OutlinedText(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
                      TextAlign align, Color outline) override {
        // Forwarded as one call, so the string is listed once and the target outlines it in its
        // own way.
        texts_.push_back(utf8);
        target_.OutlinedText(space, anchor, utf8, size, color, align, outline);
    }
    void PushClip(DrawSpace space, Vector2 min, Vector2 max) override { target_.PushClip(space, min, max); }
    void PopClip() override { target_.PopClip(); }
    float PixelsPerUnit(DrawSpace space) override { return target_.PixelsPerUnit(space); }

  private:
    Canvas& target_;
    std::vector<std::string>& texts_;
};

} // namespace

RenderService::RenderService() {
    // The service lives as long as its world, so the system never outlives it.
    World::Current().AddSystem(FramePhase::Render, [this] { Draw(); });
}

std::vector<Drawable*> RenderService::DrawOrder() const {
    struct Entry {
        Drawable* drawable;
        DrawSpace space;
        int layer;
        int sorting;
        uint64_t order;
    };
    // The sort keys are read once per drawable, so comparisons work on values that cannot change
    // during the sort.
    std::vector<Entry> entries;
    World::Current().ForEachObjectOfType<Drawable>([&entries](Component* c, Drawable* d) {
        if (c->isActiveAndEnabled())
            entries.push_back({d, d->drawSpace(), d->sortingLayer(), d->sortingOrder(), c->creationOrder()});
    });
    // Layer outranks sorting order: layer 0 with order 5 is drawn before layer 1 with order 0.
    // std::sort is not stable, so creation order settles ties and keeps equal drawables from
    // swapping between frames.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.sorting != b.sorting) return a.sorting < b.sorting;
        return a.order < b.order;
    });
    std::vector<Drawable*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.drawable);
    return out;
}

void RenderService::Draw() {
    // Cleared before the canvas test, so a run without a canvas does not keep old texts.
    textsDrawn_.clear();
    if (!canvas_) return;
    TextRecorder canvas(*canvas_, textsDrawn_, debugView_);
    const std::vector<Drawable*> order = DrawOrder();
    // Both loops share i. The split needs DrawOrder to put all world drawables first; the second
    // loop takes whatever remains.
    size_t i = 0;
    for (; i < order.size() && order[i]->drawSpace() == DrawSpace::World; ++i)
        order[i]->Draw(canvas);
    if (debugView_) ColliderOutlines::Draw(canvas);
    for (; i < order.size(); ++i)
        order[i]->Draw(canvas);
}

} // namespace engine
