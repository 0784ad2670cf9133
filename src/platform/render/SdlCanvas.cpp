/*
 * Draws canvas calls with an SDL renderer. Each call converts its coordinates to screen pixels
 * through Space, drops what is clipped away or off the screen, and then takes one of two ways.
 * With a software renderer shapes become rows of rectangles, written straight into the target
 * surface when DirectTarget allows it; other renderers get triangles for circles and tilted boxes.
 * Upright boxes and polygons go through the rectangle fill on both. BeginFrame must come before a
 * frame's draws, since it resets the clip stack and clears the picture. The scratch vectors are
 * shared, so each shape must be submitted before the next is built.
 */
#include "platform/render/SdlCanvas.h"

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SurfaceFill.h"
#include "platform/ui/TextMetrics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr SDL_Color kBackground{24, 26, 32, 255};
// In screen pixels, so the outlines of boxes and circles keep their thickness at any zoom.
constexpr float kStrokePx = 2.f;

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// The box four corners span when they go round an upright rectangle, in either direction.
std::optional<SDL_FRect> AxisAligned(const Vector2 (&p)[4]) {
    constexpr float kEps = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) < kEps; };
    // Corners in RectCorners order pass as rowsFirst when turned by 0 or 180 degrees, and as
    // columnsFirst at 90 or 270.
    const bool rowsFirst = same(p[0].y, p[1].y) && same(p[1].x, p[2].x) && same(p[2].y, p[3].y) && same(p[3].x, p[0].x);
    const bool columnsFirst =
        same(p[0].x, p[1].x) && same(p[1].y, p[2].y) && same(p[2].x, p[3].x) && same(p[3].y, p[0].y);
    if (!rowsFirst && !columnsFirst) return std::nullopt;
    const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Target target)
    : renderer_(renderer), target_(std::move(target)), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // A renderer that cannot be queried is treated as software, which needs only rectangle fills.
    rows_ = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Texts lay themselves out with the fonts they are drawn in.
    TextMetrics::SetMeasure([this](const std::string& utf8) { return text_.WidthPerHeight(utf8); });
}

// The measure function captured this canvas, so it must be removed before the canvas is gone.
SdlCanvas::~SdlCanvas() { TextMetrics::SetMeasure({}); }

// Callers fill vertices_ and indices_ first. Geometry without a texture uses the draw blend mode,
// hence BlendFor.
void SdlCanvas::Triangles(SDL_Color c) {
    BlendFor(c);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

const ScreenSpace& SdlCanvas::Space(DrawSpace space) {
    // Both spaces are worked out once per frame, so a camera moved during drawing shows only after
    // frameCount changes. Testing world_ covers the first call, whatever the frame number.
    if (spacesFrame_ != Time::frameCount || !world_) {
        spacesFrame_ = Time::frameCount;
        world_ = ScreenSpace::Of(DrawSpace::World);
        ui_ = ScreenSpace::Of(DrawSpace::Ui);
    }
    return space == DrawSpace::Ui ? *ui_ : *world_;
}

void SdlCanvas::RectCorners(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Vector2 (&out)[4]) {
    const ScreenSpace& s = Space(space);
    const float a = rotationDeg * Mathf::Deg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    const Vector2 h = size * 0.5f;
    const Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // Turned about the centre before conversion to the screen: for size (2, 1) at 90 degrees,
    // local corner (-1, -0.5) becomes (0.5, -1).
    for (int i = 0; i < 4; ++i)
        out[i] = s.ToScreen({center.x + local[i].x * c - local[i].y * sn, center.y + local[i].x * sn + local[i].y * c});
}

void SdlCanvas::BlendFor(SDL_Color c) {
    // Opaque shapes are copied, not blended: the software renderer's blending is per pixel and slow.
    const bool blend = c.a < 255;
    if (blend == blending_) return;
    blending_ = blend;
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

// Gives the surface only when one logical pixel is exactly one surface pixel: same size, scale 1
// and a full viewport. With nullptr the caller draws through SDL instead.
SDL_Surface* SdlCanvas::DirectTarget() {
    if (!target_) return nullptr;
    SDL_Surface* s = target_();
    if (!s || !CanFillDirectly(*s) || s->w != Screen::width || s->h != Screen::height) return nullptr;
    float scaleX = 0.f, scaleY = 0.f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (scaleX != 1.f || scaleY != 1.f || viewport.x != 0 || viewport.y != 0 || viewport.w != s->w ||
        viewport.h != s->h)
        return nullptr;
    // SDL may still hold queued draws. They must reach the surface before pixels are written
    // directly, or they would later cover what was drawn after them.
    SDL_RenderFlush(renderer_);
    return s;
}

// Direct writes bypass SDL's clip rectangle, so the top of the clip stack is applied by hand.
// False means nothing is left to draw.
bool SdlCanvas::DirectClip(const SDL_Surface& s, SDL_Rect& clip) const {
    clip = {0, 0, s.w, s.h};
    return clips_.empty() || SDL_IntersectRect(&clips_.back(), &clip, &clip);
}

void SdlCanvas::Fill(std::span<const SDL_FRect> rects, SDL_Color c) {
    if (rects.empty()) return;
    if (SDL_Surface* s = DirectTarget()) {
        SDL_Rect clip{};
        // An empty clip also returns, since drawing through SDL instead would have nothing to
        // show.
        if (DirectClip(*s, clip)) FillRects(*s, rects, clip, c);
        return;
    }
    BlendFor(c);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void SdlCanvas::AddSpan(float y, float x0, float x1) {
    // Shapes that share an edge round it to the same pixel, so they neither overlap nor leave a
    // gap. 10.4 to 12.6 covers 3 pixels from 10; 10.1 to 10.4 rounds to no width and is dropped.
    const float left = std::round(x0), right = std::round(x1);
    if (right > left) spans_.push_back({left, y, right - left, 1.f});
}

// Fills by rows with the even-odd rule, so concave outlines work too. Fewer than three points, or
// one that is not finite, draw nothing.
void SdlCanvas::PolygonPx(std::span<const Vector2> p, SDL_Color c) {
    if (p.size() < 3) return;
    float top = p[0].y, bottom = p[0].y, left = p[0].x, right = p[0].x;
    for (const Vector2& v : p) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    if (OffScreen(left, top, right, bottom)) return;
    spans_.clear();
    Rows(top, bottom, [&](float y, float centre) {
        crossings_.clear();
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2 a = p[i], b = p[(i + 1) % p.size()];
            // Counting a point on the centre line to one side only keeps the number of crossings
            // even where two edges meet. It also leaves out horizontal edges, so the division
            // below never has a zero divisor.
            if ((a.y <= centre) != (b.y <= centre))
                crossings_.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings_.begin(), crossings_.end());
        // Sorted crossings pair up as entry and exit: 2, 5, 9, 12 fills 2 to 5 and 9 to 12,
        // leaving the notch between them open.
        for (size_t i = 0; i + 1 < crossings_.size(); i += 2)
            AddSpan(y, crossings_[i], crossings_[i + 1]);
    });
    FillSpans(c);
}

void SdlCanvas::Quad(const Vector2 (&corners)[4], Color color) {
    const SDL_Color c = ToSdl(color);
    if (const std::optional<SDL_FRect> box = AxisAligned(corners)) {
        // Upright boxes (backdrops, grounds, bars, most of the interface) are one rectangle.
        if (OffScreen(box->x, box->y, box->x + box->w, box->y + box->h)) return;
        Fill({&*box, 1}, c);
        return;
    }
    if (rows_) {
        PolygonPx(corners, c);
        return;
    }
    vertices_.clear();
    for (const Vector2& p : corners)
        vertices_.push_back({{p.x, p.y}, c, {0.f, 0.f}});
    // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must go round
    // the shape in order.
    indices_.assign({0, 1, 2, 0, 2, 3});
    Triangles(c);
}

// A line is a quad around its axis, at least one pixel wide. From (0, 0) to (10, 0) at width 4, n
// is (0, 2) and the quad spans y from -2 to 2. Very short lines return early, as their direction
// would need a division by almost zero.
void SdlCanvas::PixelLine(Vector2 a, Vector2 b, float widthPx, Color color) {
    const Vector2 d = b - a;
    const float len = d.magnitude();
    if (len < 1e-4f) return;
    const Vector2 n = Vector2{-d.y, d.x} / len * (std::max(1.f, widthPx) * 0.5f);
    Quad({a + n, b + n, b - n, a - n}, color);
}

void SdlCanvas::FillRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) {
    if (ClippedAway()) return;
    Vector2 corners[4];
    RectCorners(space, center, size, rotationDeg, corners);
    Quad(corners, color);
}

void SdlCanvas::StrokeRect(DrawSpace space, Vector2 center, Vector2 size, float rotationDeg, Color color) {
    if (ClippedAway()) return;
    Vector2 p[4];
    RectCorners(space, center, size, rotationDeg, p);
    for (int i = 0; i < 4; ++i)
        PixelLine(p[i], p[(i + 1) % 4], kStrokePx, color);
}

void SdlCanvas::Line(DrawSpace space, Vector2 a, Vector2 b, float width, Color color) {
    if (ClippedAway()) return;
    const ScreenSpace& s = Space(space);
    PixelLine(s.ToScreen(a), s.ToScreen(b), s.ToPixels(width), color);
}

void SdlCanvas::Circle(DrawSpace space, Vector2 center, float radius, Color color, bool filled) {
    if (ClippedAway()) return;
    const ScreenSpace& s = Space(space);
    const Vector2 c = s.ToScreen(center);
    const float r = s.ToPixels(std::fabs(radius));
    // Written as a negated comparison so that a NaN radius is rejected as well as a tiny one.
    if (!(r >= 0.5f) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
    // An outline is the ring between two circles a stroke apart; a disc has no inner circle.
    const float outer = filled ? r : r + kStrokePx * 0.5f;
    const float inner = filled ? 0.f : std::max(0.f, r - kStrokePx * 0.5f);
    if (OffScreen(c.x - outer, c.y - outer, c.x + outer, c.y + outer)) return;
    const SDL_Color col = ToSdl(color);
    if (!rows_) {
        // A renderer with a graphics card takes the circle as triangles: a fan, or a strip round the ring.
        const int segments = std::clamp(static_cast<int>(outer / 2.f), 16, 96);
        vertices_.clear();
        indices_.clear();
        if (filled) vertices_.push_back({{c.x, c.y}, col, {0.f, 0.f}});
        // The last step repeats the first rim point, which closes the shape without wrapping the
        // indices.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            const Vector2 dir{std::cos(a), std::sin(a)};
            if (!filled) vertices_.push_back({{c.x + inner * dir.x, c.y + inner * dir.y}, col, {0.f, 0.f}});
            vertices_.push_back({{c.x + outer * dir.x, c.y + outer * dir.y}, col, {0.f, 0.f}});
            if (i == 0) continue;
            if (filled) {
                // Vertex 0 is the centre and rim point i sits at i + 1, so this joins the previous
                // rim point to the new one.
                indices_.insert(indices_.end(), {0, i, i + 1});
            } else {
                // Each step adds an inner vertex at k and an outer one at k + 1; k - 2 and k - 1
                // are the previous pair.
                const int k = 2 * i;
                indices_.insert(indices_.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
            }
        }
        Triangles(col);
        return;
    }
    // The clamp covers rows whose centre lies just past the radius, where the root would be of a
    // negative number.
    auto halfWidth = [](float radius, float dy) { return std::sqrt(std::max(0.f, radius * radius - dy * dy)); };
    spans_.clear();
    Rows(c.y - outer, c.y + outer, [&](float y, float centre) {
        const float dy = centre - c.y;
        const float out = halfWidth(outer, dy);
        // With outer 11 and inner 9, the middle row gives two spans of 2 pixels, while a row 10
        // away misses the hole and gives one span.
        const float in = std::fabs(dy) < inner ? halfWidth(inner, dy) : 0.f;
        if (in < 0.5f) {
            AddSpan(y, c.x - out, c.x + out);
        } else {
            AddSpan(y, c.x - out, c.x - in);
            AddSpan(y, c.x + in, c.x + out);
        }
    });
    FillSpans(col);
}

void SdlCanvas::Polygon(DrawSpace space, std::span<const Vector2> points, Color color) {
    if (ClippedAway()) return;
    const ScreenSpace& s = Space(space);
    screenPoints_.clear();
    for (const Vector2& p : points)
        screenPoints_.push_back(s.ToScreen(p));
    PolygonPx(screenPoints_, ToSdl(color));
}

void SdlCanvas::Text(DrawSpace space, Vector2 anchor, const std::string& utf8, float size, Color color,
                     TextAlign align) {
    if (ClippedAway()) return;
    const ScreenSpace& s = Space(space);
    const float px = s.ToPixels(size);
    if (!std::isfinite(px)) return;
    const TextCache::Rendered r = text_.Get(utf8, static_cast<int>(std::lround(px)));
    if (!r.texture) return;
    const Vector2 at = s.ToScreen(anchor);
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    // The anchor's x follows the alignment, but its y is always the middle of the text: centred at
    // 200, a width of 80 starts at 160.
    const float x = align == TextAlign::Left ? at.x : align == TextAlign::Center ? at.x - w * 0.5f : at.x - w;
    const SDL_FRect dst{x, at.y - h * 0.5f, w, h};
    if (OffScreen(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) return;
    const SDL_Color c = ToSdl(color);
    // This s is the surface and hides the ScreenSpace above. An empty clip or a successful
    // BlendTinted ends the call; otherwise the texture copy below does the work.
    if (SDL_Surface* s = r.pixels ? DirectTarget() : nullptr) {
        // Where SDL would place the texture: its corner truncated.
        SDL_Rect clip{};
        if (!DirectClip(*s, clip) ||
            BlendTinted(*s, *r.pixels, static_cast<int>(dst.x), static_cast<int>(dst.y), clip, c))
            return;
    }
    // The cache is asked by text and size, not colour, so the tint has to be set before each copy.
    SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SdlCanvas::PushClip(DrawSpace space, Vector2 min, Vector2 max) {
    const ScreenSpace& s = Space(space);
    const Vector2 a = s.ToScreen(min), b = s.ToScreen(max);
    // Rounded outwards so that partly covered pixels stay visible: 10.3 to 20.2 gives x 10 and
    // width 11. Min and max are taken again because the conversion can swap the corners.
    SDL_Rect r{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))), 0,
               0};
    r.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) - r.x;
    r.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) - r.y;
    if (!clips_.empty()) {
        SDL_Rect both{};
        // Clips that do not meet are still pushed, as an empty rectangle, so each PushClip keeps
        // its matching PopClip. The draw methods then return early through ClippedAway.
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    if (!ClippedAway()) SDL_RenderSetClipRect(renderer_, &r);
}

// Goes back to the enclosing clip. If that one is empty too, SDL's clip is left alone, as nothing
// is drawn under it. An unmatched call is logged once per canvas.
void SdlCanvas::PopClip() {
    if (clips_.empty()) {
        if (!warnedPop_) Log::Warn("PopClip without a PushClip is ignored");
        warnedPop_ = true;
        return;
    }
    clips_.pop_back();
    if (clips_.empty())
        SDL_RenderSetClipRect(renderer_, nullptr);
    else if (!ClippedAway())
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlCanvas::BeginFrame() {
    // Drops clips left over from the last frame, so a missing PopClip cannot cut into this one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer_);
    text_.EndFrame();
}

} // namespace engine
