/*
 * Turns box, circle, capsule and edge colliders into shapes in the space of their physics body,
 * and answers overlap, touch and bounds queries. Setters store the new value and then notify the
 * physics world, if there is one; BuildShapes reads the stored values through a ShapeFrame, which
 * applies the transform and takes out the body's position and rotation. Queries about points and
 * bounds sync the world first and then read the fixtures.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Smallest half extent or radius a shape gets (Box2D needs a real area).
constexpr float kMinExtent = 0.005f;

// The tolerance grows with the values: 1e-5 up to a size of 1, but 0.002 at 200, where float
// rounding is coarser.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::max(std::fabs(a), std::fabs(b))); }

// Vectors of length 1e-6 or less have no usable direction: ok turns false and the result is zero,
// which avoids dividing by zero.
Vector2 Unit(Vector2 v, bool& ok) {
    const float m = v.magnitude();
    ok = m > 1e-6f;
    return ok ? v / m : Vector2{};
}

} // namespace

// Points are compared in order, so the same box with its corners listed from another start counts
// as different.
bool Collider2D::Shape::SameAs(const Shape& o) const {
    if (kind != o.kind || count != o.count || !Near(radius, o.radius)) return false;
    for (int i = 0; i < count && i < 8; ++i)
        if (!Near(points[i].x, o.points[i].x) || !Near(points[i].y, o.points[i].y)) return false;
    return true;
}

Collider2D::ShapeFrame::ShapeFrame(const Transform& t, Vector2 bodyPosition, float bodyAngleRadians)
    : t_(t), bodyPos_(bodyPosition), cos_(std::cos(bodyAngleRadians)), sin_(std::sin(bodyAngleRadians)) {
    const Vector3 s = t.lossyScale();
    // Sizes need the scale without its sign; mirroring still reaches the points through
    // TransformPoint in ToBody.
    absScale_ = {std::fabs(s.x), std::fabs(s.y)};
}

// Goes to world space, then undoes the body's position and rotation. With the body at (1, 0)
// turned by 90°, the world point (1, 2) becomes (2, 0). Scale stays in the result, as Box2D bodies
// have none.
Vector2 Collider2D::ShapeFrame::ToBody(Vector2 local) const {
    const Vector3 w = t_.TransformPoint({local.x, local.y, 0.f});
    const float dx = w.x - bodyPos_.x, dy = w.y - bodyPos_.y;
    return {cos_ * dx + sin_ * dy, -sin_ * dx + cos_ * dy};
}

Collider2D::~Collider2D() {
    // Fixtures carry a pointer to their collider, so the world has to let go of it before the
    // memory does.
    if (physics_) physics_->RemoveCollider(this, false);
}

void Collider2D::OnEnable() { PhysicsWorld::Current().AddCollider(this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->RemoveCollider(this, true);
}

// Setters must store their value before this call. Outside a world it does nothing, and the value
// waits for BuildShapes.
void Collider2D::ShapeChanged() {
    if (physics_) physics_->ColliderShapeChanged(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (physics_) physics_->ColliderTriggerChanged(this);
}

void Collider2D::SetDensity(float density) {
    // A negative density becomes 0.
    density_ = std::max(0.f, density);
    if (physics_) physics_->ColliderMaterialChanged(this);
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    if (physics_) physics_->ColliderMaterialChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!physics_) return nullptr;
    // By the hierarchy: up to date even before the next sync attaches it.
    return physics_->FindAttachedBody(this);
}

Bounds2D Collider2D::bounds() const {
    if (physics_) physics_->SyncForQuery();
    // Without fixtures the result is a box of no size at the transform's position, which leaves
    // out the offset.
    if (fixtures_.empty()) {
        const Vector3 p = transform()->position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    // From the shapes themselves: Box2D's boxes carry a skin.
    const b2Transform& xf = fixtures_.front()->GetBody()->GetTransform();
    // Starts inside out, so the first point sets all four sides.
    Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    auto add = [&b](Vector2 p, float r) {
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (const Shape& shape : shapes_)
        for (int i = 0; i < shape.count; ++i) {
            const b2Vec2 w = b2Mul(xf, b2Vec2(shape.points[i].x, shape.points[i].y));
            // Only circles are widened: centre (2, 1) with radius 0.5 gives (1.5, 0.5) to (2.5,
            // 1.5).
            add({w.x, w.y}, shape.kind == Shape::Kind::Circle ? shape.radius : 0.f);
        }
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (physics_) physics_->SyncForQuery();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const { return physics_ && physics_->IsTouching(this, other); }

bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (!physics_) return false;
    // The unsigned cast and the & 31 keep the shift defined for every layer number. Layer 3 with
    // mask 8 gives 8 >> 3 = 1, a match.
    for (Collider2D* other : physics_->Touching(this))
        if (other->gameObject() && ((static_cast<uint32_t>(layerMask) >> (other->gameObject()->layer() & 31)) & 1u))
            return true;
    return false;
}

std::vector<Collider2D*> Collider2D::GetTouching() const {
    return physics_ ? physics_->Touching(this) : std::vector<Collider2D*>{};
}

void Collider2D::AddBox(const ShapeFrame& frame, Vector2 center, Vector2 size, std::vector<Shape>& out) {
    const Vector2 s = frame.absScale();
    // A scale of zero on either axis leaves no area, so no shape is added.
    if (s.x < 1e-6f || s.y < 1e-6f) return;
    // ToBody multiplies by the scale, so the minimum is divided by it first: size 0 at scale 2
    // gives 0.0025 here and 0.005 in the body.
    const float hx = std::max(std::fabs(size.x) * 0.5f, kMinExtent / s.x);
    const float hy = std::max(std::fabs(size.y) * 0.5f, kMinExtent / s.y);
    Shape shape;
    shape.kind = Shape::Kind::Polygon;
    shape.count = 4;
    shape.points[0] = frame.ToBody(center + Vector2{-hx, -hy});
    shape.points[1] = frame.ToBody(center + Vector2{hx, -hy});
    shape.points[2] = frame.ToBody(center + Vector2{hx, hy});
    shape.points[3] = frame.ToBody(center + Vector2{-hx, hy});
    out.push_back(shape);
}

void Collider2D::AddCircle(const ShapeFrame& frame, Vector2 center, float radius, std::vector<Shape>& out) {
    const Vector2 s = frame.absScale();
    Shape shape;
    shape.kind = Shape::Kind::Circle;
    shape.count = 1;
    shape.points[0] = frame.ToBody(center);
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
    // gives 1.5.
    shape.radius = std::max(std::fabs(radius) * std::max(s.x, s.y), kMinExtent);
    if (std::max(s.x, s.y) < 1e-6f) return;
    out.push_back(shape);
}

// ---- kinds -----------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
    AddBox(frame, offset(), size_, out);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
    AddCircle(frame, offset(), radius_, out);
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

// Builds a box with a circle at each end. A vertical size of (1, 3) at scale 1 gives r = 0.5 and
// half = 1: a box 1 wide and 2 high, with circles 1 above and below the centre, 3 in all.
void CapsuleCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
    const Vector2 s = frame.absScale();
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float w = std::fabs(size_.x) * s.x, h = std::fabs(size_.y) * s.y;
    const float length = vertical ? h : w, width = vertical ? w : h;
    const Vector2 c = frame.ToBody(offset());
    bool okAxis = false, okAcross = false;
    // Both directions come from transformed points, so they follow rotation and mirroring; their
    // lengths are dropped because w and h already hold the scale.
    const Vector2 axis = Unit(frame.ToBody(offset() + (vertical ? Vector2{0.f, 1.f} : Vector2{1.f, 0.f})) - c, okAxis);
    const Vector2 across =
        Unit(frame.ToBody(offset() + (vertical ? Vector2{1.f, 0.f} : Vector2{0.f, 1.f})) - c, okAcross);
    if (!okAxis || !okAcross) return;
    const float r = std::max(width * 0.5f, kMinExtent);
    const float half = length * 0.5f - r;
    auto circle = [&](Vector2 at, float radius) {
        Shape shape;
        shape.kind = Shape::Kind::Circle;
        shape.count = 1;
        shape.points[0] = at;
        shape.radius = radius;
        out.push_back(shape);
    };
    // A capsule no longer than it is wide has no straight part. Vertical (2, 1) gives r = 1 and
    // half = -0.5, and becomes one circle of radius 1.
    if (half <= kMinExtent) {
        circle(c, std::max(r, length * 0.5f));
        return;
    }
    Shape box;
    box.kind = Shape::Kind::Polygon;
    box.count = 4;
    box.points[0] = c - axis * half - across * r;
    box.points[1] = c - axis * half + across * r;
    box.points[2] = c + axis * half + across * r;
    box.points[3] = c + axis * half - across * r;
    out.push_back(box);
    circle(c + axis * half, r);
    circle(c - axis * half, r);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, std::vector<Shape>& out) const {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list. Fewer than
    // two points give no edges.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector2 a = frame.ToBody(offset() + points_[i]);
        const Vector2 b = frame.ToBody(offset() + points_[i + 1]);
        // Box2D cannot use an edge whose ends nearly coincide, so such a segment is left out.
        if (Vector2::Distance(a, b) < b2_linearSlop) continue;
        Shape edge;
        edge.kind = Shape::Kind::Edge;
        edge.count = 2;
        edge.points[0] = a;
        edge.points[1] = b;
        out.push_back(edge);
    }
}

} // namespace engine
