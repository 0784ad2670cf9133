/*
 * Turns the colliders of the current world into wireframes on the canvas. Draw skips inactive ones
 * and hands each of the rest to DrawOne, which picks a colour and then a shape by concrete type.
 * Points go through the collider's transform, so outlines follow position, rotation and scale.
 * Nothing is kept between calls.
 */
#include "platform/render/ColliderOutlines.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kLineWidth = 0.03f; // world units

// The trigger test comes first, so a trigger on a dynamic body is yellow, not green. A collider
// with no body at all ends up blue.
Color OutlineColor(const Collider2D& c) {
    if (c.isTrigger()) return {1.f, 0.85f, 0.2f, 1.f};
    const Rigidbody2D* rb = c.attachedRigidbody();
    if (rb && rb->bodyType() == RigidbodyType2D::Dynamic) return {0.3f, 1.f, 0.4f, 1.f};
    return {0.35f, 0.7f, 1.f, 1.f};
}

// A mirrored object has a negative scale; without fabs its capsule sizes and circle radii would
// turn negative.
Vector2 AbsScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

void DrawCapsule(Canvas& canvas, const CapsuleCollider2D& c, Color color) {
    const Transform& t = *c.transform();
    const Vector2 s = AbsScale(t);
    const Vector2 size{c.size().x * s.x, c.size().y * s.y};
    const bool vertical = c.direction() == CapsuleDirection2D::Vertical;
    const float radius = 0.5f * (vertical ? size.x : size.y);
    // Distance from the centre to each cap's centre. A vertical 1x3 capsule has radius 0.5 and
    // half 1, so it reaches 1.5 each way. The clamp makes a capsule wider than it is long a plain
    // circle.
    const float half = std::max(0.f, 0.5f * (vertical ? size.y : size.x) - radius);
    const Vector2 center = t.TransformPoint(c.offset());
    const float a = t.rotation() * Mathf::Deg2Rad;
    const Vector2 along = vertical ? Vector2{-std::sin(a), std::cos(a)} : Vector2{std::cos(a), std::sin(a)};
    const Vector2 across{-along.y, along.x};
    const Vector2 p = center + along * half, q = center - along * half;
    canvas.Circle(DrawSpace::World, p, radius, color, false);
    canvas.Circle(DrawSpace::World, q, radius, color, false);
    canvas.Line(DrawSpace::World, p + across * radius, q + across * radius, kLineWidth, color);
    canvas.Line(DrawSpace::World, p - across * radius, q - across * radius, kLineWidth, color);
}

void DrawOne(Canvas& canvas, const Collider2D& c) {
    const Color color = OutlineColor(c);
    const Transform& t = *c.transform();
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vector2 o = box->offset(), h = box->size() * 0.5f;
        const Vector2 corners[4] = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                                    o + Vector2{-h.x, h.y}};
        for (int i = 0; i < 4; ++i)
            canvas.Line(DrawSpace::World, t.TransformPoint(corners[i]), t.TransformPoint(corners[(i + 1) % 4]),
                        kLineWidth, color);
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const Vector2 s = AbsScale(t);
        // A circle stays a circle under uneven scale, taking the larger axis: radius 0.5 at scale
        // (2, -3) is drawn at 1.5.
        canvas.Circle(DrawSpace::World, t.TransformPoint(circle->offset()), circle->radius() * std::max(s.x, s.y),
                      color, false);
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(&c)) {
        const auto& pts = edge->points();
        // The chain stays open, and fewer than two points draw nothing.
        for (size_t i = 1; i < pts.size(); ++i)
            canvas.Line(DrawSpace::World, t.TransformPoint(edge->offset() + pts[i - 1]),
                        t.TransformPoint(edge->offset() + pts[i]), kLineWidth, color);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider2D*>(&c)) {
        DrawCapsule(canvas, *capsule, color);
    } else {
        // Other collider types show their bounding box, which does not turn with the object.
        const Bounds2D b = c.bounds();
        canvas.StrokeRect(DrawSpace::World, b.center(), b.size(), 0.f, color);
    }
}

} // namespace

void ColliderOutlines::Draw(Canvas& canvas) {
    for (const Collider2D* c : World::Current().FindObjectsOfType<Collider2D>())
        if (c->isActiveAndEnabled()) DrawOne(canvas, *c);
}

} // namespace engine
