/*
 * Reads glyph drawings from JSON, finds one for a sprite name and draws it on a canvas. Load()
 * goes through the document twice, first for glyphs and then for names that borrow another's
 * glyph, and last moves entries starting with a star to a list of name endings. A faulty entry is
 * left out with a warning and the others stay. Find() loads the default file unless a load came
 * before, then tries the exact name and after it the endings.
 */
#include "platform/ui/GlyphTable.h"

#include "platform/core/AssetsDir.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine {
namespace {

using nlohmann::json;

// Coordinates may reach a little beyond the rectangle (a badge over a corner), sizes stay inside it.
constexpr float kMaxCoordinate = 1.f;
constexpr float kDefaultWidth = 0.08f;
// The messages in ParseGlyph() and ParseShape() spell out 32 as text and must change with these
// two limits.
constexpr size_t kMaxShapes = 32;
constexpr size_t kMaxCorners = 32;

// The numbers of an array, all finite; nullopt for anything else.
std::optional<std::vector<float>> Numbers(const json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<float> out;
    for (const json& v : j) {
        if (!v.is_number()) return std::nullopt;
        const float f = v.get<float>();
        if (!std::isfinite(f)) return std::nullopt;
        out.push_back(f);
    }
    return out;
}

// A number of OBJECT under KEY within [lo, hi], or FALLBACK when absent; nullopt when present and unsound.
std::optional<float> Bounded(const json& object, const char* key, float lo, float hi, float fallback) {
    if (!object.contains(key)) return fallback;
    const json& v = object[key];
    if (!v.is_number()) return std::nullopt;
    const float f = v.get<float>();
    if (!(f >= lo && f <= hi)) return std::nullopt;
    return f;
}

// The caller checks the size first, since count must not pass the end; a circle passes 2 to leave
// its radius out.
bool InBox(const std::vector<float>& coordinates, size_t count) {
    return std::all_of(coordinates.begin(), coordinates.begin() + static_cast<std::ptrdiff_t>(count),
                       [](float v) { return std::fabs(v) <= kMaxCoordinate; });
}

// One shape, or a reason why not.
std::optional<GlyphShape> ParseShape(const json& j, std::string& why) {
    if (!j.is_object()) {
        why = "a shape is not an object";
        return std::nullopt;
    }
    static constexpr std::array<const char*, 4> kKinds{"line", "circle", "ring", "polygon"};
    const char* kind = nullptr;
    for (const char* k : kKinds)
        if (j.contains(k)) {
            if (kind) {
                why = "a shape is both a " + std::string(kind) + " and a " + k;
                return std::nullopt;
            }
            kind = k;
        }
    if (!kind) {
        why = "a shape is none of line, circle, ring, polygon";
        return std::nullopt;
    }
    // An unknown key refuses the shape, so a misspelt "tone" is reported instead of silently
    // drawing with the default.
    for (const auto& [key, value] : j.items())
        if (key != kind && key != "tone" && !(key == "width" && std::string(kind) == "line")) {
            why = "a " + std::string(kind) + " has an unknown key \"" + key + "\"";
            return std::nullopt;
        }
    const std::optional<std::vector<float>> n = Numbers(j[kind]);
    const std::optional<float> tone = Bounded(j, "tone", -1.f, 1.f, 0.f);
    if (!n || !tone) {
        why = "a " + std::string(kind) + " has a value that is not a number in range";
        return std::nullopt;
    }
    GlyphShape s;
    s.tone = *tone;
    const std::string k = kind;
    if (k == "line") {
        const std::optional<float> width = Bounded(j, "width", 0.001f, 0.5f, kDefaultWidth);
        if (n->size() != 4 || !InBox(*n, 4) || !width) {
            why = "a line needs four coordinates from -1 to 1 and a width above 0 up to 0.5";
            return std::nullopt;
        }
        s.kind = GlyphShape::Kind::Line;
        s.points = {{(*n)[0], (*n)[1]}, {(*n)[2], (*n)[3]}};
        s.size = *width;
    } else if (k == "circle" || k == "ring") {
        if (n->size() != 3 || !InBox(*n, 2) || !((*n)[2] > 0.f && (*n)[2] <= kMaxCoordinate)) {
            why = "a " + k + " needs a centre from -1 to 1 and a radius above 0 up to 1";
            return std::nullopt;
        }
        s.kind = k == "circle" ? GlyphShape::Kind::Circle : GlyphShape::Kind::Ring;
        s.points = {{(*n)[0], (*n)[1]}};
        s.size = (*n)[2];
    } else {
        // Two numbers make a corner: 6 are a triangle, 7 are refused as odd, and 64 are the most.
        if (n->size() % 2 != 0 || n->size() < 6 || n->size() > 2 * kMaxCorners || !InBox(*n, n->size())) {
            why = "a polygon needs three to 32 corners with coordinates from -1 to 1";
            return std::nullopt;
        }
        s.kind = GlyphShape::Kind::Polygon;
        for (size_t i = 0; i < n->size(); i += 2)
            s.points.push_back({(*n)[i], (*n)[i + 1]});
    }
    return s;
}

// Any fault returns nullopt with its reason in `why`; a single bad shape refuses the whole glyph,
// so none is drawn half complete.
std::optional<Glyph> ParseGlyph(const json& j, std::string& why) {
    for (const auto& [key, value] : j.items())
        if (key != "face" && key != "shapes" && key != "colour") {
            why = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
    Glyph g;
    if (j.contains("face")) {
        const json& face = j["face"];
        if (face == "box") {
            g.face = Glyph::Face::Box;
        } else if (face == "round") {
            g.face = Glyph::Face::Round;
        } else if (face == "none") {
            g.face = Glyph::Face::None;
        } else {
            why = "face is none of box, round, none";
            return std::nullopt;
        }
    }
    if (j.contains("colour")) {
        const json& c = j["colour"];
        const auto channel = [](const json& v) { return v.is_number() && v >= 0.f && v <= 1.f; };
        if (!c.is_array() || c.size() != 3 || !std::all_of(c.begin(), c.end(), channel)) {
            why = "colour is not [r, g, b] with each from 0 to 1";
            return std::nullopt;
        }
        g.colour = Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.f};
    }
    if (j.contains("shapes")) {
        const json& shapes = j["shapes"];
        if (!shapes.is_array() || shapes.size() > kMaxShapes) {
            why = "shapes is not a list of at most 32";
            return std::nullopt;
        }
        for (const json& s : shapes) {
            std::optional<GlyphShape> shape = ParseShape(s, why);
            if (!shape) return std::nullopt;
            g.shapes.push_back(std::move(*shape));
        }
    }
    if (g.face == Glyph::Face::None && g.shapes.empty()) {
        why = "it has neither a face nor shapes";
        return std::nullopt;
    }
    return g;
}

// Tone below 0 goes towards black, above 0 towards white: a channel of 0.6 becomes 0.3 at -0.5 and
// 0.8 at 0.5.
Color Toned(Color c, float tone) {
    if (tone < 0.f) return {c.r * (1.f + tone), c.g * (1.f + tone), c.b * (1.f + tone), c.a};
    return {c.r + (1.f - c.r) * tone, c.g + (1.f - c.g) * tone, c.b + (1.f - c.b) * tone, c.a};
}

} // namespace

std::string GlyphTable::DefaultPath() { return AssetsDir() + "/glyphs.json"; }

void GlyphTable::LoadDefaultOnce() {
    if (loaded_) return;
    // Set before loading, so a file that fails is not read again at every Find().
    loaded_ = true;
    LoadFile(DefaultPath());
}

// Returns null when nothing matches. The pointer leads into the table's own storage, so it must
// not be kept across a later load.
const Glyph* GlyphTable::Find(const std::string& spriteName) {
    LoadDefaultOnce();
    if (const auto it = glyphs_.find(spriteName); it != glyphs_.end()) return &it->second;
    // The null put in first also records a miss, so a name without a glyph searches the endings
    // only once until the next Load().
    const auto [known, added] = byEnding_.emplace(spriteName, nullptr);
    if (added)
        for (const auto& [ending, glyph] : endings_)
            if (spriteName.ends_with(ending)) {
                known->second = &glyph;
                break;
            }
    return known->second;
}

std::vector<std::string> GlyphTable::Names() {
    LoadDefaultOnce();
    std::vector<std::string> out;
    for (const auto& [name, glyph] : glyphs_)
        out.push_back(name);
    for (const auto& [ending, glyph] : endings_)
        out.push_back("*" + ending);
    std::sort(out.begin(), out.end());
    return out;
}

// Returns -1 when the file cannot be read or is not a JSON object, else the number of entries
// refused.
int GlyphTable::LoadFile(const std::string& path) {
    const DataFile file = DataFile::Read(path);
    if (file.status != DataFile::Status::Read) {
        loaded_ = true;
        glyphs_.clear();
        Log::Error("glyph table {} cannot be read ({}): sprites draw as plain shapes", path, file.error);
        return -1;
    }
    return Load(file.text, path);
}

int GlyphTable::Load(const std::string& text, const std::string& origin) {
    loaded_ = true;
    glyphs_.clear();
    // byEnding_ holds pointers into endings_, so both are emptied together. The old table is gone
    // even if the new text turns out unusable.
    endings_.clear();
    byEnding_.clear();
    // With exceptions off, a syntax error gives a discarded value, which is no object and takes
    // the same way out as a wrong top level.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("glyph table {} is not a JSON object: sprites draw as plain shapes", origin);
        return -1;
    }
    int refused = 0;
    auto refuse = [&](const std::string& name, const std::string& why) {
        Log::Warn("glyph table {}: \"{}\" left out: {}", origin, name, why);
        ++refused;
    };
    for (const auto& [name, entry] : doc.items()) {
        // Names wait for the second pass, as they may stand before the glyph they refer to.
        if (!entry.is_object()) continue;
        std::string why;
        if (std::optional<Glyph> g = ParseGlyph(entry, why))
            glyphs_.emplace(name, std::move(*g));
        else
            refuse(name, why);
    }
    // Names of other entries, which must be glyphs themselves (no chains).
    for (const auto& [name, entry] : doc.items()) {
        if (entry.is_object()) continue;
        if (!entry.is_string()) {
            refuse(name, "an entry is a glyph or the name of one");
            continue;
        }
        const std::string target = entry.get<std::string>();
        const auto it = doc.find(target);
        // The entry itself must be an object: glyphs_ may already hold names copied in this pass,
        // and the count alone would let a chain through depending on the order.
        if (it == doc.end() || !it->is_object() || !glyphs_.count(target)) {
            refuse(name, "\"" + target + "\" is no sound glyph");
            continue;
        }
        Glyph copy = glyphs_.at(target);
        glyphs_.emplace(name, std::move(copy));
    }
    // Done after the names are resolved, which lets a name refer to an entry with a star. "*_icon"
    // becomes the ending "_icon"; a lone "*" stays an ordinary name.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (it->first.size() > 1 && it->first[0] == '*') {
            endings_.emplace_back(it->first.substr(1), std::move(it->second));
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
    // Longest first, so for "gold_key_icon" the ending "_key_icon" wins over "_icon"; equal
    // lengths go by text for a fixed order. Find() stores addresses of these elements, so sorting
    // must be over before it runs.
    std::sort(endings_.begin(), endings_.end(), [](const auto& a, const auto& b) {
        return a.first.size() > b.first.size() || (a.first.size() == b.first.size() && a.first < b.first);
    });
    return refused;
}

// Glyph coordinates are fractions of the size from the centre, 0.5 being an edge. Positions
// stretch with both sides, but widths and radii go by the shorter one, so circles stay round on an
// oblong sprite.
void DrawGlyph(Canvas& canvas, DrawSpace space, const Glyph& glyph, Vector2 centre, Vector2 size, float rotationDeg,
               bool flipX, bool flipY, Color fill) {
    const float rad = rotationDeg * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float side = std::min(size.x, size.y);
    auto at = [&](Vector2 p) {
        // Flip and scale come before the turn. On a 100 by 40 sprite, flipped in x and turned 90
        // degrees, (0.5, 0) goes to (-50, 0) and then to (0, -50).
        const Vector2 local{(flipX ? -p.x : p.x) * size.x, (flipY ? -p.y : p.y) * size.y};
        return centre + Vector2{local.x * c - local.y * s, local.x * s + local.y * c};
    };
    if (glyph.face == Glyph::Face::Box) canvas.FillRect(space, centre, size, rotationDeg, fill);
    if (glyph.face == Glyph::Face::Round) canvas.Circle(space, centre, side * 0.5f, fill, true);
    std::vector<Vector2> corners;
    for (const GlyphShape& shape : glyph.shapes) {
        // Tones vary the caller's fill, so one glyph follows whatever tint it is drawn with.
        const Color color = Toned(fill, shape.tone);
        switch (shape.kind) {
        case GlyphShape::Kind::Line:
            canvas.Line(space, at(shape.points[0]), at(shape.points[1]), shape.size * side, color);
            break;
        case GlyphShape::Kind::Circle:
        case GlyphShape::Kind::Ring:
            canvas.Circle(space, at(shape.points[0]), shape.size * side, color, shape.kind == GlyphShape::Kind::Circle);
            break;
        case GlyphShape::Kind::Polygon:
            corners.clear();
            for (const Vector2& p : shape.points)
                corners.push_back(at(p));
            canvas.Polygon(space, corners, color);
            break;
        }
    }
}

} // namespace engine
