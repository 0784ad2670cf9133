/*
 * Turns UTF-8 text into white textures and keeps them by pixel height and text. On a miss, Get has
 * Runs choose a font file for each character, RenderRuns draw and join the pieces, and then
 * uploads the result; WidthPerHeight takes the same choice of fonts but only measures. Opened
 * fonts stay until the destructor, while strings age by frame_, which only EndFrame advances. The
 * textures belong to the renderer, so the cache has to be destroyed before it.
 */
#include "platform/render/TextCache.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {
namespace {

// EndFrame looks for stale strings only every 60th frame, so a string goes 301 to 360 frames after
// its last use.
constexpr uint64_t kKeepFrames = 300;
constexpr int kProbeSize = 16;
constexpr int kMaxPixelHeight = 512;

struct Glyph {
    uint32_t cp;
    size_t start, length; // bytes in the text
};

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<Glyph> Decode(const std::string& s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // A sequence cut off by the end of the text counts as broken too, which keeps the reads of
        // s[i + k] below in range.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back({0xfffd, i, 1});
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: for E2 82 AC, extra is 2 and the mask
        // 0x0f, leaving 2; the next bytes make it 0x82 and then 0x20AC.
        uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // A broken sequence uses up one byte only, so decoding resumes at the very next byte and
        // the glyphs cover the text without gaps.
        const size_t len = ok ? static_cast<size_t>(extra) + 1 : 1;
        out.push_back({ok ? cp : 0xfffd, i, len});
        i += len;
    }
    return out;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    files_ = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
              {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
              {"/usr/share/fonts/truetype/tlwg/Garuda.ttf", 0}};
    SDL_RendererInfo info{};
    keepPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) Log::Error("cannot start the text renderer: {}", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [height, texts] : strings_)
        for (auto& [text, e] : texts)
            Free(e.rendered);
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    for (auto& f : files_)
        if (f.probe) TTF_CloseFont(f.probe);
    // Comes after every font is closed, and only when TTF_Init succeeded, as the library counts
    // its starts.
    if (ttfStarted_) TTF_Quit();
}

// Opens the file on first need and remembers either outcome, so a missing font costs one attempt
// rather than one per character.
bool TextCache::Probe(FontFile& f) {
    if (f.probe) return true;
    if (f.missing || !ttfStarted_) return false;
    f.probe = TTF_OpenFontIndex(f.path.c_str(), kProbeSize, f.faceIndex);
    if (!f.probe) {
        f.missing = true;
        Log::Warn("font {} is not there ({}): text it would show falls back", f.path, TTF_GetError());
    }
    return f.probe != nullptr;
}

// If only the second file has the two ideographs in "Hi 漢字!", the result is three runs: "Hi " in
// file 0, "漢字" in file 1 and "!" in file 0.
std::vector<TextCache::Run> TextCache::Runs(const std::string& utf8) {
    std::vector<Run> runs;
    for (const Glyph& g : Decode(utf8)) {
        int file = -1;
        // Spaces and marks stay in the font of the run they are in.
        if (g.cp <= ' ' && !runs.empty()) {
            file = runs.back().file;
        } else {
            int fallback = -1;
            // The order of files_ is the order of preference, and a later file is not opened until
            // some character is lacking in those before it.
            for (size_t i = 0; i < files_.size() && file < 0; ++i) {
                if (!Probe(files_[i])) continue;
                if (fallback < 0) fallback = static_cast<int>(i);
                if (TTF_GlyphIsProvided32(files_[i].probe, g.cp)) file = static_cast<int>(i);
            }
            if (file < 0) file = fallback; // no font has it: the first font's missing-glyph box
        }
        if (file < 0) return {};
        if (!runs.empty() && runs.back().file == file)
            runs.back().text.append(utf8, g.start, g.length);
        else
            runs.push_back({file, utf8.substr(g.start, g.length)});
    }
    return runs;
}

// The caller owns the surface returned, which is null when no run could be rendered. A run that
// fails is left out and the others close up.
SDL_Surface* TextCache::RenderRuns(const std::vector<Run>& runs, int pixelHeight) {
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    for (const Run& run : runs) {
        TTF_Font* font = Font(static_cast<size_t>(run.file), pixelHeight);
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(font)});
        width += s->w;
        // With ascents 30 and 35 and heights 38 and 45, ascent becomes 35 and descent 10: the
        // picture is 45 high and the first piece starts at y = 5.
        ascent = std::max(ascent, pieces.back().ascent);
        descent = std::max(descent, s->h - pieces.back().ascent);
    }
    // A single piece is handed over without a copy; SDL_ttf's blended text is already ARGB8888,
    // like the joined picture.
    if (pieces.size() == 1) return pieces[0].surface;
    SDL_Surface* out = pieces.empty()
                           ? nullptr
                           : SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (const Piece& p : pieces) {
        if (out) {
            // Copy the pieces' alpha as it is, on a shared baseline.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return out;
}

TTF_Font* TextCache::Font(size_t file, int pixelHeight) {
    const auto key = std::make_pair(file, pixelHeight);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(files_[file].path.c_str(), pixelHeight, files_[file].faceIndex);
    if (!f) Log::Warn("cannot open font {} at {} px: {}", files_[file].path, pixelHeight, TTF_GetError());
    // A failure is stored as null, so it is logged once per file and height and callers must check
    // for it.
    fonts_[key] = f;
    return f;
}

// The cache keeps ownership of what it returns: the pointers hold until EndFrame drops the string
// or the cache is destroyed.
TextCache::Rendered TextCache::Get(const std::string& utf8, int pixelHeight) {
    if (utf8.empty() || pixelHeight < 1) return {};
    // Greater heights share the 512 entry, so the returned size may be smaller than the one asked
    // for.
    pixelHeight = std::min(pixelHeight, kMaxPixelHeight);
    auto& texts = strings_[pixelHeight];
    if (auto it = texts.find(utf8); it != texts.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    Rendered r;
    const std::vector<Run> runs = Runs(utf8);
    if (runs.empty()) {
        if (!warnedNoFont_) Log::Error("no font to draw text with: text is not shown");
        warnedNoFont_ = true;
    } else if (SDL_Surface* s = RenderRuns(runs, pixelHeight)) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        r.width = s->w;
        r.height = s->h;
        // The surface is kept only beside a texture, so pixels is never set when texture is null.
        if (r.texture && keepPixels_)
            r.pixels = s;
        else
            SDL_FreeSurface(s);
        if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    // A string that failed is remembered too, so it is not retried every frame.
    texts[utf8] = {r, frame_};
    return r;
}

// Measured at one fixed height without rendering: 120 pixels wide at 48 gives 2.5. The result is
// not cached, so each call splits and measures the text again.
float TextCache::WidthPerHeight(const std::string& utf8) {
    constexpr int kMeasureHeight = 48;
    int width = 0;
    for (const Run& run : Runs(utf8)) {
        int w = 0, h = 0;
        if (TTF_Font* font = Font(static_cast<size_t>(run.file), kMeasureHeight);
            font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
            width += w;
    }
    return static_cast<float>(width) / kMeasureHeight;
}

void TextCache::Free(Rendered& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    if (r.pixels) SDL_FreeSurface(r.pixels);
    r = {};
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [height, texts] : strings_)
        for (auto it = texts.begin(); it != texts.end();) {
            // lastUsed never exceeds frame_, so the unsigned difference cannot wrap.
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                Free(it->second.rendered);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
}

} // namespace engine
