#pragma once
// The world's render pass (FramePhase::Render): draws every active, enabled component that is a
// Drawable into the canvas the window gave, world space first, then UI; within a space by
// sortingOrder, then creation order. With the collider flag on (F1 in the window) the physics
// colliders are outlined over the world. Without a canvas (headless) nothing is drawn.
#include "platform/core/Canvas.h"
#include "platform/core/World.h"

#include <vector>

namespace engine {

class RenderService : public WorldService {
  public:
    RenderService();
    static RenderService& Current() { return World::Current().Service<RenderService>(); }

    void SetCanvas(Canvas* canvas) { canvas_ = canvas; }
    Canvas* canvas() const { return canvas_; }
    bool showColliders() const { return showColliders_; }
    void SetShowColliders(bool on) { showColliders_ = on; }

    // This frame's drawables in draw order.
    std::vector<Drawable*> DrawOrder() const;
    void Draw();

  private:
    Canvas* canvas_ = nullptr;
    bool showColliders_ = false;
};

} // namespace engine
