#pragma once
// Fonts and rendered strings for the window canvas. Text is set in DejaVu Sans; each run of
// characters DejaVu lacks is set in the first fallback that has them (Noto Sans CJK, then a Thai
// font), on a shared baseline. A missing font file is logged once and skipped.
// Strings are rendered white once per pixel height and tinted when drawn; ones unused for a few
// seconds are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr; // nullptr: nothing to draw
        // The white string's own pixels, kept beside the texture for a software renderer (a canvas may blend
        // them straight into the picture); nullptr otherwise.
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    Rendered Get(const std::string& utf8, int pixelHeight);
    // How wide the string is set, per pixel of its height.
    float WidthPerHeight(const std::string& utf8);
    // Once a frame: ages the strings and drops stale ones.
    void EndFrame();

  private:
    struct FontFile {
        std::string path;
        int faceIndex;
        TTF_Font* probe = nullptr; // opened once to ask which characters it has
        bool missing = false;
    };
    struct Entry {
        Rendered rendered;
        uint64_t lastUsed;
    };
    struct Run {
        int file;
        std::string text;
    };
    TTF_Font* Font(size_t file, int pixelHeight);
    // The text cut where the font changes; empty when no font is there at all.
    std::vector<Run> Runs(const std::string& utf8);
    SDL_Surface* RenderRuns(const std::vector<Run>& runs, int pixelHeight);
    bool Probe(FontFile& f);
    static void Free(Rendered& r);

    SDL_Renderer* renderer_;
    bool keepPixels_ = false;
    bool ttfStarted_ = false;
    std::vector<FontFile> files_;
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
    // By pixel height, then text: a lookup builds no key.
    std::unordered_map<int, std::unordered_map<std::string, Entry>> strings_;
    uint64_t frame_ = 0;
    bool warnedNoFont_ = false;
};

} // namespace engine
