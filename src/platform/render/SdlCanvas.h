#pragma once
// The window's Canvas over an SDL renderer in logical 1280x720 pixels: shapes as rows of pixels for the
// software renderer and as triangles for an accelerated one (so rectangles rotate and lines have width),
// text through TextCache, clips as the renderer's clip rectangle. Spaces map through the cameras as ScreenSpace says,
// read once a frame.
#include "platform/core/Camera.h"
#include "platform/core/Canvas.h"
#include "platform/core/ScreenSpace.h"
#include "platform/render/TextCache.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;

namespace engine {

class SdlCanvas : public Canvas {
  public:
    // The picture a software renderer draws into, asked again before each fill (a window's picture changes with
    // its size); null when there is none to reach.
    using Target = std::function<SDL_Surface*()>;

    // With a target the canvas fills shapes straight into its pixels, as SDL would but much faster, while the
    // renderer maps logical pixels one to one onto it; texts still go through the renderer.
    explicit SdlCanvas(SDL_Renderer* renderer, Target target = {});
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void FillRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) override;
    void StrokeRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) override;
    void Line(DrawSpace space, Vector2 a, Vector2 b, float width, Color color) override;
    void Circle(DrawSpace space, Vector2 center, float radius, Color color, bool filled) override;
    void Polygon(DrawSpace space, std::span<const Vector2> points, Color color) override;
    void Text(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
              TextAlign align) override;
    void PushClip(DrawSpace space, Vector2 min, Vector2 max) override;
    void PopClip() override;
    float PixelsPerUnit(DrawSpace space) override { return Space(space).pixelsPerUnit(); }

    // Clears to the background for the next frame and forgets its clips.
    void BeginFrame();

  private:
    const ScreenSpace& Space(DrawSpace space);
    // Every draw is skipped while the clip leaves nothing to draw in.
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
    void RectCorners(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Vector2 (&out)[4]);
    // A box of screen pixels that lies wholly off the screen: what is in it is not sent to the renderer (the
    // crowd beyond the camera's view costs nothing to draw).
    static bool OffScreen(float left, float top, float right, float bottom) {
        return right < 0.f || bottom < 0.f || left > static_cast<float>(Screen::width) ||
               top > static_cast<float>(Screen::height);
    }
    void BlendFor(SDL_Color color);
    // Draws vertices_ by indices_ as triangles.
    void Triangles(SDL_Color color);
    // The target when shapes can be filled into it now, after what the renderer holds queued is drawn.
    SDL_Surface* DirectTarget();
    // The part of the target drawing may reach under the clip; false when none.
    bool DirectClip(const SDL_Surface& target, SDL_Rect& clip) const;
    void Fill(std::span<const SDL_FRect> rects, SDL_Color color);
    void FillSpans(SDL_Color color) { Fill(spans_, color); }
    void AddSpan(float y, float x0, float x1);
    // Shapes are filled as rows of pixels sampled at their centres, in one call per shape: a software renderer
    // fills rows many times faster than it rasterises triangles, and rows never overlap, so a see-through shape
    // blends once per pixel. Rows off the screen are skipped.
    template <class Row> static void Rows(float top, float bottom, Row&& row) {
        const float first = std::max(std::floor(top), -1.f);
        const float last = std::min(std::ceil(bottom), static_cast<float>(Screen::height) + 1.f);
        for (float y = first; y < last; y += 1.f)
            row(y, y + 0.5f);
    }
    void PolygonPx(std::span<const Vector2> points, SDL_Color color);
    void Quad(const Vector2 (&corners)[4], Color color);
    void PixelLine(Vector2 a, Vector2 b, float widthPx, Color color);

    SDL_Renderer* renderer_;
    Target target_;
    TextCache text_;
    std::vector<SDL_Rect> clips_;
    // Kept between shapes, so drawing allocates nothing once warm.
    std::vector<SDL_FRect> spans_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<float> crossings_;
    std::vector<Vector2> screenPoints_;
    int spacesFrame_ = -1;
    std::optional<ScreenSpace> world_, ui_;
    bool warnedPop_ = false;
    bool blending_ = true;
    // The software renderer fills rows of pixels far faster than triangles; a graphics card the other way round.
    bool rows_ = true;
};

} // namespace engine
