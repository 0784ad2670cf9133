#pragma once
// Conversions between our value types and Box2D's, shared by the physics sources.
#include "platform/core/Vec.h"
#include "platform/physics/PhysicsTypes.h"

#include <box2d/box2d.h>

namespace engine {
class Collider2D;
}

namespace engine::b2convert {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The collider a fixture was made for (its user data).
inline Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

} // namespace engine::b2convert
