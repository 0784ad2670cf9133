/*
 * Answers rays, shape casts and overlap tests against the Box2D world. A query gathers candidate
 * fixtures from Box2D, drops those whose collider fails Passes, tests the exact geometry, and
 * reduces the fixtures to one entry per collider. The box and circle variants only build a shape
 * and a transform and hand them to CastShape or OverlapShape, while Raycast also leans on
 * OverlapPoint for colliders around its origin. Nothing here syncs transforms, so answers describe
 * the fixtures as the last sync or step left them.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/B2Convert.h"

#include "platform/core/GameObject.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
using b2convert::ColliderOf;
using b2convert::FromB2;
using b2convert::ToB2;

// Caps the length of rays and casts, so that an infinite distance still gives a finite end point.
// Fractions are then relative to the capped length.
constexpr float kMaxQueryLength = 1e5f;

// Every fixture whose bounding box meets the box, in Box2D's order.
std::vector<b2Fixture*> FixturesIn(b2World& world, const b2AABB& box) {
    struct Gather : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            // True keeps the query going; false would end it at the first fixture.
            return true;
        }
    } gather;
    world.QueryAABB(&gather, box);
    return gather.found;
}

} // namespace

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Passes(const Collider2D* c, const QueryFilter& filter) const {
    // Tested first because callers pass on whatever ColliderOf returns, null included.
    if (!c || !Participating(c)) return false;
    if (c->isTrigger_ && !queriesHitTriggers) return false;
    const int layer = LayerIndex(c->gameObject()->layer());
    // The mask holds one bit per layer: layer 5 is bit value 32, so a mask of 32 lets it through
    // and a mask of 1 does not.
    if ((static_cast<uint32_t>(filter.layerMask) & (1u << layer)) == 0) return false;
    const float z = c->transform()->position().z;
    // Box2D has no depth, so z comes from the transform. Both limits are inclusive.
    return z >= filter.minDepth && z <= filter.maxDepth;
}

namespace {

// One hit per collider, nearest first (ties by creation order).
void NearestPerCollider(std::vector<RaycastHit2D>& hits, bool all) {
    // Stable, so hits at equal distance keep the order they were added in; the start-inside hits
    // of a ray, all at distance 0, stay in id order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
    std::vector<RaycastHit2D> out;
    for (const RaycastHit2D& h : hits) {
        bool seen = false;
        for (const RaycastHit2D& o : out)
            seen = seen || o.collider == h.collider;
        // The list is sorted, so the first hit kept for a collider is its nearest: fixtures of one
        // collider hit at 2 and 3 leave only the 2.
        if (!seen) out.push_back(h);
        if (!all && !out.empty()) break;
    }
    hits = std::move(out);
}

} // namespace

std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                const QueryFilter& filter, bool all) {
    std::vector<RaycastHit2D> hits;
    const Vector2 d = direction.normalized();
    // Written as a negation so that a NaN distance is turned away along with negative ones. A zero
    // direction has no line to follow.
    if (d == Vector2{} || !(distance >= 0.f)) return hits;
    const float length = std::min(distance, kMaxQueryLength);
    // Box2D's ray cast does not report a shape that contains the start point, so those colliders
    // are added by hand. Their distance and fraction stay 0, which sorts them to the front.
    if (queriesStartInColliders)
        for (Collider2D* c : OverlapPoint(origin, filter, true)) {
            RaycastHit2D h;
            h.collider = c;
            h.rigidbody = c->rb_;
            h.point = origin;
            h.normal = -d;
            h.centroid = origin;
            hits.push_back(h);
        }
    // Box2D needs a ray of non-zero length. With distance 0 only the colliders around the origin
    // are reported.
    if (length > 0.f) {
        struct Collector : b2RayCastCallback {
            PhysicsWorld* self;
            const QueryFilter* filter;
            Vector2 origin, d;
            float length;
            std::vector<RaycastHit2D>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                Collider2D* c = ColliderOf(f);
                // -1 tells Box2D to ignore this fixture and carry on with the ray unshortened.
                if (!self->Passes(c, *filter)) return -1.f;
                RaycastHit2D h;
                h.collider = c;
                h.rigidbody = c->rb_;
                h.point = FromB2(point);
                h.normal = FromB2(normal);
                h.fraction = fraction;
                // Box2D reports a fraction of the ray: 0.25 of a length of 10 is a distance of
                // 2.5.
                h.distance = fraction * length;
                h.centroid = h.point;
                hits->push_back(h);
                return 1.f; // every fixture: the mask was applied here, the order comes after
            }
        } cb;
        cb.self = this;
        cb.filter = &filter;
        cb.origin = origin;
        cb.d = d;
        cb.length = length;
        cb.hits = &hits;
        world_->RayCast(&cb, ToB2(origin), ToB2(origin + d * length));
    }
    NearestPerCollider(hits, all);
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::CastShape(const b2Shape& shape, const b2Transform& xf, Vector2 origin,
                                                  Vector2 direction, float distance, const QueryFilter& filter,
                                                  bool all) {
    std::vector<RaycastHit2D> hits;
    const Vector2 d = direction.normalized();
    if (d == Vector2{} || !(distance >= 0.f)) return hits;
    const float length = std::min(distance, kMaxQueryLength);
    const b2Vec2 translation = ToB2(d * length);
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    // The union of the start and end boxes covers the whole path, since the shape moves straight
    // without turning. A box over x 0..1 moved by 5 gives 0..6.
    b2AABB swept = box;
    swept.lowerBound = b2Min(box.lowerBound, box.lowerBound + translation);
    swept.upperBound = b2Max(box.upperBound, box.upperBound + translation);
    for (b2Fixture* f : FixturesIn(*world_, swept)) {
        Collider2D* c = ColliderOf(f);
        if (!Passes(c, filter)) continue;
        const b2Transform& fx = f->GetBody()->GetTransform();
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            RaycastHit2D h;
            h.collider = c;
            h.rigidbody = c->rb_;
            // Overlap at the start is settled before the sweep: either a hit at distance 0 whose
            // normal opposes the motion, or no hit for this child.
            if (b2TestOverlap(&shape, 0, f->GetShape(), child, xf, fx)) {
                if (!queriesStartInColliders) continue;
                b2DistanceInput in;
                in.proxyA.Set(&shape, 0);
                in.proxyB.Set(f->GetShape(), child);
                in.transformA = xf;
                in.transformB = fx;
                // Without radii the witness points lie on the core shapes; for a circle fixture
                // that is its centre.
                in.useRadii = false;
                b2SimplexCache cache;
                // b2Distance seeds its search from the cache, so the count must be zeroed before a
                // first call.
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                h.point = FromB2(out.pointB);
                h.normal = -d;
                h.centroid = origin;
                hits.push_back(h);
                continue;
            }
            b2ShapeCastInput in;
            // The struck fixture is A and the moving shape B, so the point and normal that come
            // out belong to the fixture, with the normal facing the caster.
            in.proxyA.Set(f->GetShape(), child);
            in.proxyB.Set(&shape, 0);
            in.transformA = fx;
            in.transformB = xf;
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            // Lambda is the part of the translation covered at impact: 0.4 of a length of 5 gives
            // distance 2 and a centroid 2 units along from the origin.
            h.fraction = out.lambda;
            h.distance = out.lambda * length;
            h.point = FromB2(out.point);
            h.normal = FromB2(out.normal);
            h.centroid = origin + d * h.distance;
            hits.push_back(h);
        }
    }
    NearestPerCollider(hits, all);
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::CastBox(Vector2 origin, Vector2 size, float angleDeg, Vector2 direction,
                                                float distance, const QueryFilter& filter, bool all) {
    b2PolygonShape box;
    // SetAsBox takes half extents. A negative size counts as its absolute value, and the lower
    // bound keeps a flat box from collapsing into a degenerate polygon.
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    b2Transform xf(ToB2(origin), b2Rot(angleDeg * Mathf::Deg2Rad));
    return CastShape(box, xf, origin, direction, distance, filter, all);
}

std::vector<RaycastHit2D> PhysicsWorld::CastCircle(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   const QueryFilter& filter, bool all) {
    b2CircleShape circle;
    // The circle's local centre stays at zero, so the transform alone places it.
    circle.m_radius = std::max(std::fabs(radius), b2_linearSlop);
    b2Transform xf(ToB2(origin), b2Rot(0.f));
    return CastShape(circle, xf, origin, direction, distance, filter, all);
}

std::vector<Collider2D*> PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf,
                                                    const QueryFilter& filter, bool all) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : FixturesIn(*world_, box)) {
        Collider2D* c = ColliderOf(f);
        // A collider can own several fixtures; once listed, its others need no further test.
        if (std::find(out.begin(), out.end(), c) != out.end() || !Passes(c, filter)) continue;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&shape, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform())) {
                out.push_back(c);
                break;
            }
    }
    // Ids replace the order of Box2D's tree, which shifts as things move, so equal scenes give
    // equal lists.
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
    // A single result is the collider with the lowest id, not the nearest one.
    if (!all && out.size() > 1) out.resize(1);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDeg,
                                                  const QueryFilter& filter, bool all) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    box.m_radius = 0.f; // no skin: the box as given
    b2Transform xf(ToB2(center), b2Rot(angleDeg * Mathf::Deg2Rad));
    return OverlapShape(box, xf, filter, all);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, const QueryFilter& filter,
                                                     bool all) {
    b2CircleShape circle;
    // The floor lets a radius of 0 still act as a tiny disc.
    circle.m_radius = std::max(std::fabs(radius), 1e-4f);
    b2Transform xf(ToB2(center), b2Rot(0.f));
    return OverlapShape(circle, xf, filter, all);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, const QueryFilter& filter, bool all) {
    b2AABB box;
    // The margin only serves to collect candidates; TestPoint below decides with the exact point.
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : FixturesIn(*world_, box)) {
        Collider2D* c = ColliderOf(f);
        if (std::find(out.begin(), out.end(), c) != out.end() || !Passes(c, filter)) continue;
        // Box2D's edge shapes contain no points, so edge fixtures do not match here.
        if (f->TestPoint(ToB2(point))) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
    if (!all && out.size() > 1) out.resize(1);
    return out;
}

} // namespace engine
