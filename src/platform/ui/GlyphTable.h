#pragma once
// Vector pictures for placeholder sprites, by sprite name: button icons, loot, backdrop bands. The table is
// read from assets/glyphs.json at this world's first lookup. Each entry is an object (a glyph) or the name of
// another entry that is one. A name starting with "*" is a pattern for every sprite name ending with the rest
// (the longest such ending wins; a sprite's own entry wins over any pattern). Every entry is checked and a bad one is
// logged and left out, so its sprite draws as its plain face.
//
// A glyph: "face" is "box" (the sprite's rectangle, the default), "round" (a disc as wide as the rectangle's
// smaller side) or "none"; "shapes" are drawn over it in order, in the sprite's rectangle (x and y from -0.5
// to 0.5 across it, a little beyond allowed), each one of
//   {"line": [x0, y0, x1, y1], "width": w}  (w of the smaller side, default 0.08)
//   {"circle": [x, y, r]}  {"ring": [x, y, r]}  (r of the smaller side)
//   {"polygon": [x0, y0, x1, y1, x2, y2, ...]}  (three to 32 corners)
// with "tone" from -1 (black) through 0 (the sprite's own colour) to 1 (white), default 0. "colour" ([r, g, b],
// each 0 to 1) is the sprite's own colour where the picture means one (a side's marker); else it comes from its name.
#include "platform/core/Canvas.h"
#include "platform/core/World.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct GlyphShape {
    enum class Kind { Line, Circle, Ring, Polygon };
    Kind kind = Kind::Line;
    std::vector<Vector2> points; // line: its ends; circle and ring: the centre; polygon: the corners
    float size = 0.f;            // line width or radius, in the rectangle's smaller side
    float tone = 0.f;
};

struct Glyph {
    enum class Face { Box, Round, None };
    Face face = Face::Box;
    std::vector<GlyphShape> shapes;
    std::optional<Color> colour;
};

class GlyphTable : public WorldService {
  public:
    static GlyphTable& Current() { return World::Current().Service<GlyphTable>(); }
    static std::string DefaultPath();

    // nullptr when the sprite has no glyph.
    const Glyph* Find(const std::string& spriteName);
    // Replaces the table with the sound entries of TEXT (ORIGIN names it in the log); returns how many entries
    // were refused, or -1 when the text is no JSON object (the table is then empty).
    int Load(const std::string& text, const std::string& origin);
    int LoadFile(const std::string& path);
    std::vector<std::string> Names();

  private:
    void LoadDefaultOnce();

    bool loaded_ = false;
    std::unordered_map<std::string, Glyph> glyphs_;
    std::vector<std::pair<std::string, Glyph>> endings_;     // longest first
    std::unordered_map<std::string, const Glyph*> byEnding_; // what each name asked so far found
};

// GLYPH over the rectangle at CENTRE of SIZE, turned by ROTATION degrees and mirrored as FLIP says, in FILL.
void DrawGlyph(Canvas& canvas, DrawSpace space, const Glyph& glyph, Vector2 centre, Vector2 size, float rotationDeg,
               bool flipX, bool flipY, Color fill);

} // namespace engine
