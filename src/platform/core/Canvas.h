#pragma once
// What a drawable component draws with. The window renderer implements it over SDL; headless runs
// draw nothing. Coordinates are world units in World space and UI units in Ui space; the renderer
// maps them through the world camera and the UI camera.
#include "platform/core/Vec.h"

#include <span>
#include <string>

namespace engine {

enum class DrawSpace { World, Ui };
enum class TextAlign { Left, Center, Right };

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void FillRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) = 0;
    virtual void StrokeRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) = 0;
    virtual void Line(DrawSpace space, Vector2 a, Vector2 b, float width, Color color) = 0;
    virtual void Circle(DrawSpace space, Vector2 center, float radius, Color color, bool filled) = 0;
    // A filled polygon through the points in order (convex or not; where edges cross, even-odd).
    virtual void Polygon(DrawSpace space, std::span<const Vector2> points, Color color) = 0;
    // size is the text height in the space's units.
    virtual void Text(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
                      TextAlign align) = 0;
    // The text with a rim of OUTLINE round its strokes, so that it reads on any ground: drawn in the rim's colour
    // a few pixels off its place all round, then over that.
    virtual void OutlinedText(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
                              TextAlign align, Color outline);
    // Clips the following draws to a rectangle of the space until PopClip.
    virtual void PushClip(DrawSpace space, Vector2 min, Vector2 max) = 0;
    virtual void PopClip() = 0;
    // Screen pixels per unit of the space as the cameras frame it for this frame's drawing.
    virtual float PixelsPerUnit(DrawSpace space);
    // The debug view (F1): drawables add the names a developer reads (sprite ids, animation names);
    // the normal view draws shapes only.
    bool debugView() const { return debugView_; }
    void SetDebugView(bool on) { debugView_ = on; }

  private:
    bool debugView_ = false;
};

// A component that draws itself. Draws go in order of space (world first, then UI), then sorting
// layer (SortingLayer.h), then sorting order, then creation order.
class Drawable {
  public:
    virtual ~Drawable() = default;
    virtual void Draw(Canvas& canvas) = 0;
    virtual DrawSpace drawSpace() const { return DrawSpace::World; }
    virtual int sortingLayer() const { return 0; }
    virtual int sortingOrder() const { return 0; }
};

// A stable colour for a name, so each kind of thing looks different and stays the same.
Color ColorFromName(const std::string& name);

} // namespace engine
