#pragma once
// The world's render pass (FramePhase::Render): draws every active, enabled component that is a
// Drawable into the canvas the window gave, world space first, then UI; within a space by
// sortingOrder, then creation order. The debug view (F1 in the window) outlines the physics colliders
// over the world and labels sprites with their ids and figures with their animations; the normal view
// draws shapes only. Without a canvas (headless) nothing is drawn.
#include "platform/core/Canvas.h"
#include "platform/core/World.h"

#include <string>
#include <vector>

namespace engine {

class RenderService : public WorldService {
  public:
    RenderService();
    static RenderService& Current() { return World::Current().Service<RenderService>(); }

    void SetCanvas(Canvas* canvas) { canvas_ = canvas; }
    Canvas* canvas() const { return canvas_; }
    bool debugView() const { return debugView_; }
    void SetDebugView(bool on) { debugView_ = on; }

    // This frame's drawables in draw order.
    std::vector<Drawable*> DrawOrder() const;
    void Draw();
    // Every text the last frame drew, in draw order, so tests can read what a player would see.
    const std::vector<std::string>& TextsDrawn() const { return textsDrawn_; }

  private:
    std::vector<std::string> textsDrawn_;
    Canvas* canvas_ = nullptr;
    bool debugView_ = false;
};

} // namespace engine
