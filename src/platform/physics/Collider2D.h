#pragma once
// Colliders: shapes of an object in the 2D simulation. A collider is a fixture of the nearest enabled
// Rigidbody2D on its object or an ancestor; without one it is static, a fixture of the world body.
// The transform's scale scales the shape (absolute values; a flipped scale mirrors the offset).
// Enabling, disabling, activating and destroying add and remove it from the simulation; a collider
// that stops touching something that way sends Exit to both sides at once (not to a destroyed or
// inactive object). Shape edits take effect before the next step or query.
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    // Switchable at run time: an overlap reports trigger events while on, collisions while off.
    void SetIsTrigger(bool trigger);
    // Used for the body's mass only when it has useAutoMass.
    float density() const { return density_; }
    void SetDensity(float density);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body this collider is part of; nullptr when static (or not in the simulation).
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape; empty at the transform when not in the simulation.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Touching as of the last fixed step (an overlap for triggers).
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Colliders touching this one as of the last fixed step.
    std::vector<Collider2D*> GetTouching() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side: a shape in the body's space, built by each collider kind.
    struct Shape {
        enum class Kind { Polygon, Circle, Edge } kind = Kind::Polygon;
        Vector2 points[8];
        int count = 0;                     // polygon vertices; 2 for an edge; 1 (the centre) for a circle
        float radius = 0.f;                // circle
        bool SameAs(const Shape& o) const; // equal within float noise
    };
    // Maps the collider object's local points to the body's space.
    class ShapeFrame {
      public:
        ShapeFrame(const Transform& t, Vector2 bodyPosition, float bodyAngleRadians);
        Vector2 ToBody(Vector2 local) const;
        Vector2 absScale() const { return absScale_; }

      private:
        const Transform& t_;
        Vector2 bodyPos_;
        float cos_, sin_;
        Vector2 absScale_;
    };

  protected:
    virtual void BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const = 0;
    // Call after a change of the shape's parameters.
    void ShapeChanged();
    // Helpers for kinds.
    static void AddBox(const ShapeFrame& frame, Vector2 center, Vector2 size, std::vector<Shape>& out);
    static void AddCircle(const ShapeFrame& frame, Vector2 center, float radius, std::vector<Shape>& out);

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Vector2 offset_{};
    bool isTrigger_ = false;
    float density_ = 1.f;
    PhysicsMaterial2D material_{};

    PhysicsWorld* physics_ = nullptr; // set while registered; cleared if the physics world goes first
    bool registered_ = false;
    uint64_t id_ = 0;
    std::vector<b2Fixture*> fixtures_;
    std::vector<Shape> shapes_; // what the fixtures were built from
    Vector3 builtScale_;        // the object's scale when they were
    Rigidbody2D* rb_ = nullptr; // body the fixtures are on; nullptr: the world body
    bool needsBuild_ = true;
    unsigned cachedVersion_ = 0;
    int cachedLayer_ = 0;
};

// A rectangle of `size` (default 1 x 1) around the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

  protected:
    void BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

  private:
    Vector2 size_{1.f, 1.f};
};

// A circle (default radius 0.5); scaled by the larger of the absolute x and y scale.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

  private:
    float radius_ = 0.5f;
};

// A capsule inside `size` (default 0.5 x 1), rounded along its direction; a circle when the size
// leaves no straight part.
class CapsuleCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

  protected:
    void BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

  private:
    Vector2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A line strip through `points` (local, around the offset; default (-0.5, 0) to (0.5, 0)),
// solid from both sides.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than two points make no shape.
    void SetPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  protected:
    void BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const override;

  private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

} // namespace engine
