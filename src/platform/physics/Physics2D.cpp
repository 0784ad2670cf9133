/*
 * Turns static calls for layer names, physics settings and spatial queries into work on the
 * current thread's physics world. Layer names live in a per-thread table here, while settings are
 * read and written straight in the world. Queries first let the world sync for a query, then pack
 * the mask and depth range into a filter and run one of its ray, cast or overlap searches. Forms
 * that return one result take the front of the returned list, so they depend on the order in which
 * the world fills it.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Each thread gets its own table, filled with the built-in names on that thread's first call, so a
// name set on one thread isn't seen by another. Slots not filled here, such as 3, hold an empty
// string, which the rest of the layer code reads as unnamed.
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    thread_local std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

PhysicsWorld& Sim() { return PhysicsWorld::Current(); }

// Queries go through here rather than Sim() so that the sync step comes before the search;
// settings need no sync and use Sim() directly.
PhysicsWorld& Queried() {
    PhysicsWorld& pw = PhysicsWorld::Current();
    pw.SyncForQuery();
    return pw;
}

// The default depths are infinite both ways, so callers without depth arguments filter by layer
// alone.
PhysicsWorld::QueryFilter Filter(int layerMask, float minDepth = -Physics2D::kInfinity,
                                 float maxDepth = Physics2D::kInfinity) {
    return {layerMask, minDepth, maxDepth};
}

// A miss becomes a default RaycastHit2D, so callers tell it from a hit by its null collider.
RaycastHit2D First(const std::vector<RaycastHit2D>& hits) { return hits.empty() ? RaycastHit2D{} : hits.front(); }

Collider2D* First(const std::vector<Collider2D*>& cs) { return cs.empty() ? nullptr : cs.front(); }

} // namespace

// ---- layers ----------------------------------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in a fresh table.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    // The lowest layer wins if SetLayerName has given two layers the same name.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// An out-of-range layer and an unnamed one both give an empty string; NameLayers relies on the
// latter to recognise a free slot.
std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned so that shifting into bit 31 is well defined. "Default" and "Water" give 1 | 16 =
    // 17 with the built-in names; unknown names add nothing, so a list of only unknown names gives
    // 0, which selects no layer.
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

// Doesn't check whether another layer has the name; NameLayers does that before calling. An empty
// name makes the layer unnamed again.
void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return;
    LayerNames()[static_cast<size_t>(layer)] = name;
}

// Checks the table only against itself and returns the first problem found, or an empty string if
// there is none. Conflicts with names already in use are left to NameLayers.
std::string LayerMask::TableProblem(std::span<const LayerName> table) {
    for (size_t i = 0; i < table.size(); ++i) {
        const LayerName& e = table[i];
        if (e.name.empty()) return fmt::format("layer {} has no name", e.layer);
        // SetLayerName silently ignores layers out of range, so such an entry would be lost if it
        // weren't reported here.
        if (e.layer < kFirstProjectLayer || e.layer >= kLayerCount)
            return fmt::format("\"{}\" is on layer {}, outside {} to {}", e.name, e.layer, kFirstProjectLayer,
                               kLayerCount - 1);
        // Comparing with earlier entries only is enough to meet each pair once.
        for (size_t j = 0; j < i; ++j) {
            if (table[j].layer == e.layer)
                return fmt::format("layer {} is both \"{}\" and \"{}\"", e.layer, table[j].name, e.name);
            if (table[j].name == e.name)
                return fmt::format("\"{}\" is both layer {} and layer {}", e.name, table[j].layer, e.layer);
        }
    }
    return {};
}

// All or nothing: every entry is checked before the first name is written, so a refused table
// leaves the names as they were.
bool LayerMask::NameLayers(std::span<const LayerName> table) {
    if (const std::string problem = TableProblem(table); !problem.empty()) {
        Log::Error("layer table refused: {}", problem);
        return false;
    }
    for (const LayerName& e : table) {
        const std::string current = LayerToName(e.layer);
        // A layer that already has this very name passes, so applying the same table twice
        // succeeds.
        if (!current.empty() && current != e.name) {
            Log::Error("layer table refused: layer {} is already \"{}\", not \"{}\"", e.layer, current, e.name);
            return false;
        }
        // Keeps names unique, so NameToLayer stays unambiguous. While layer 4 is "Water", for
        // example, a table putting "Water" on another layer is refused.
        if (const int other = NameToLayer(e.name); other >= 0 && other != e.layer) {
            Log::Error("layer table refused: \"{}\" is already layer {}, not {}", e.name, other, e.layer);
            return false;
        }
    }
    for (const LayerName& e : table)
        SetLayerName(e.layer, std::string(e.name));
    return true;
}

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

// ---- settings --------------------------------------------------------------------------------

Vector2 Physics2D::gravity() { return Sim().gravity; }
void Physics2D::SetGravity(Vector2 g) { Sim().gravity = g; }
bool Physics2D::queriesHitTriggers() { return Sim().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { Sim().queriesHitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return Sim().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { Sim().queriesStartInColliders = on; }
bool Physics2D::autoSyncTransforms() { return Sim().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool on) { Sim().autoSyncTransforms = on; }
void Physics2D::SyncTransforms() { Sim().SyncTransforms(); }
int Physics2D::velocityIterations() { return Sim().velocityIterations; }
// Zero or negative counts are stored as 1, so the solver gets at least one iteration.
void Physics2D::SetVelocityIterations(int n) { Sim().velocityIterations = std::max(1, n); }
int Physics2D::positionIterations() { return Sim().positionIterations; }
void Physics2D::SetPositionIterations(int n) { Sim().positionIterations = std::max(1, n); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Sim().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Sim().GetIgnoreLayerCollision(layerA, layerB);
}
int Physics2D::GetLayerCollisionMask(int layer) { return Sim().GetLayerCollisionMask(layer); }
void Physics2D::SetLayerCollisionMask(int layer, int mask) { Sim().SetLayerCollisionMask(layer, mask); }
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) { Sim().IgnoreCollision(a, b, ignore); }
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) { return Sim().GetIgnoreCollision(a, b); }

// ---- queries ---------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, float minDepth,
                                float maxDepth) {
    // The final false asks for a single hit, where RaycastAll passes true for all of them; the
    // other query pairs use the flag the same way.
    return First(Queried().Raycast(origin, direction, distance, Filter(layerMask, minDepth, maxDepth), false));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
    return Queried().Raycast(origin, direction, distance, Filter(layerMask, minDepth, maxDepth), true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The direction is passed unnormalised, with its length as the distance: (0, 0) to (3, 4)
    // gives direction (3, 4) and distance 5. Equal end points give a zero direction and distance
    // 0.
    const Vector2 d = end - start;
    return First(Queried().Raycast(start, d, d.magnitude(), Filter(layerMask), false));
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
    return First(Queried().CastBox(origin, size, angle, direction, distance, Filter(layerMask), false));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
    return Queried().CastBox(origin, size, angle, direction, distance, Filter(layerMask), true);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    return First(Queried().CastCircle(origin, radius, direction, distance, Filter(layerMask), false));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int layerMask) {
    return Queried().CastCircle(origin, radius, direction, distance, Filter(layerMask), true);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    return First(Queried().OverlapCircle(point, radius, Filter(layerMask), false));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return Queried().OverlapCircle(point, radius, Filter(layerMask), true);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    return First(Queried().OverlapBox(point, size, angle, Filter(layerMask), false));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return Queried().OverlapBox(point, size, angle, Filter(layerMask), true);
}

Collider2D* Physics2D::OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask) {
    // Two opposite corners become a centre and size for an unrotated box: (1, 1) and (5, 3) give
    // centre (3, 2) and size (4, 2). Swapped corners keep the centre but make the size negative,
    // and it is passed on that way.
    const Vector2 c = (pointA + pointB) * 0.5f;
    return First(Queried().OverlapBox(c, pointB - pointA, 0.f, Filter(layerMask), false));
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask) {
    const Vector2 c = (pointA + pointB) * 0.5f;
    return Queried().OverlapBox(c, pointB - pointA, 0.f, Filter(layerMask), true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return First(Queried().OverlapPoint(point, Filter(layerMask), false));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return Queried().OverlapPoint(point, Filter(layerMask), true);
}

} // namespace engine
