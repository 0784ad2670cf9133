#pragma once
// Value types of the 2D physics layer: body kinds, force modes, constraints, materials, layer masks,
// and what contacts and queries report (Collision2D, ContactPoint2D, RaycastHit2D).
#include "platform/core/Vec.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: accumulated and applied over the next fixed step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

enum class CollisionDetectionMode2D { Discrete, Continuous };

enum class CapsuleDirection2D { Vertical, Horizontal };

// Flags of Rigidbody2D::constraints; combine with |.
struct RigidbodyConstraints2D {
    enum : int {
        None = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezeRotation = 4,
        FreezePosition = FreezePositionX | FreezePositionY,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

// Friction mixes as sqrt(a * b), bounciness as max(a, b).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

// One entry of a project's table of named layers.
struct LayerName {
    int layer;
    std::string_view name;
};

// Layers 0..31. Names are project settings of this thread: the built-in ones (0 Default,
// 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI) are there from the start, the game names the rest
// from a table with fixed numbers (NameLayers).
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // An empty name clears the layer's name.
    static void SetLayerName(int layer, const std::string& name);
    static constexpr int kFirstProjectLayer = 8;
    // Empty when TABLE can name layers: every entry on a layer from kFirstProjectLayer up, no layer or name
    // twice, no empty name; otherwise what is wrong.
    static std::string TableProblem(std::span<const LayerName> table);
    // Names this thread's layers from TABLE. Nothing is named, and the fault is logged, when the table has a
    // problem or one of its layers already carries another name.
    static bool NameLayers(std::span<const LayerName> table);
};

// Axis-aligned box in world space.
struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

// One point of a contact, as seen by the receiving side: `collider` is the incoming (other) collider,
// `otherCollider` the receiver's own; the normal points from the incoming collider towards the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.f;
    Vector2 relativeVelocity; // incoming body's velocity minus the receiver's
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

// A collision as seen by the receiving side: `collider`,
// `rigidbody`, `gameObject` and `transform` are the incoming side's; `otherCollider` and
// `otherRigidbody` are the receiver's own. Valid only for the duration of the call.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Incoming body's velocity minus the receiver's, when the contact began (for Enter) or now (for Exit).
    Vector2 relativeVelocity;
    // Empty for Exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

// The result of a cast or ray: false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;    // where the ray or shape touched the collider
    Vector2 normal;   // surface normal there, facing the caster
    Vector2 centroid; // the ray's end or the cast shape's centre at the hit
    float distance = 0.f;
    float fraction = 0.f; // distance over the query's length
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
