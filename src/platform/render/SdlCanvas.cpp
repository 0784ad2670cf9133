#include "platform/render/SdlCanvas.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr SDL_Color kBackground{24, 26, 32, 255};
constexpr float kStrokePx = 2.f;

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex Vertex(Vector2 p, SDL_Color c) { return {{p.x, p.y}, c, {0.f, 0.f}}; }

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

const ScreenSpace& SdlCanvas::Space(DrawSpace space) {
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
    for (int i = 0; i < 4; ++i)
        out[i] = s.ToScreen({center.x + local[i].x * c - local[i].y * sn, center.y + local[i].x * sn + local[i].y * c});
}

void SdlCanvas::Quad(const Vector2 (&corners)[4], Color color) {
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex v[4] = {Vertex(corners[0], c), Vertex(corners[1], c), Vertex(corners[2], c),
                             Vertex(corners[3], c)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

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
    if (!(r >= 0.5f) || !std::isfinite(r)) return;
    const int segments = std::clamp(static_cast<int>(r / 2.f), 16, 96);
    const SDL_Color col = ToSdl(color);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    if (filled) {
        v.push_back(Vertex(c, col));
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            v.push_back(Vertex({c.x + r * std::cos(a), c.y + r * std::sin(a)}, col));
            if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
        }
    } else {
        const float inner = std::max(0.f, r - kStrokePx * 0.5f), outer = r + kStrokePx * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            v.push_back(Vertex({c.x + inner * std::cos(a), c.y + inner * std::sin(a)}, col));
            v.push_back(Vertex({c.x + outer * std::cos(a), c.y + outer * std::sin(a)}, col));
            if (i > 0) {
                const int k = 2 * i;
                idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
            }
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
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
    const float x = align == TextAlign::Left ? at.x : align == TextAlign::Center ? at.x - w * 0.5f : at.x - w;
    const SDL_FRect dst{x, at.y - h * 0.5f, w, h};
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SdlCanvas::PushClip(DrawSpace space, Vector2 min, Vector2 max) {
    const ScreenSpace& s = Space(space);
    const Vector2 a = s.ToScreen(min), b = s.ToScreen(max);
    SDL_Rect r{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))), 0,
               0};
    r.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) - r.x;
    r.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) - r.y;
    if (!clips_.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clips_.back(), &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    if (!ClippedAway()) SDL_RenderSetClipRect(renderer_, &r);
}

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
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer_);
    text_.EndFrame();
}

} // namespace engine
