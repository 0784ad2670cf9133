/*
 * Owns the Box2D world and keeps it in line with the game's transforms in both directions.
 * Registration and property changes mostly leave dirty flags, which Sync turns into moved bodies,
 * rebuilt fixtures and new masses. A fixed step runs Sync, PreStep, the Box2D step, PostStep,
 * WriteBack and Deliver, and depends on that order. Cached transform versions tell moves made by
 * game code from those the simulation wrote. Colliders without a body hang on one static ground
 * body, and contacts are tracked per collider pair under an order-free id key.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/B2Convert.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

// ---- Box2D's profiling timer ---------------------------------------------------------------
// Debian's Box2D times every phase of its step for b2World::GetProfile, some ninety clock reads a step that
// nothing here reads. These definitions take the place of the library's own (the library calls its timer
// through the symbol table, and the program's definition comes first there), so the timer reads no clock and
// every profile time is 0. A test in the physics suite holds the library to these.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
// Step takes its own time with steady_clock, so simulationSeconds_ does not depend on this.
float b2Timer::GetMilliseconds() const { return 0.f; }

namespace engine {
namespace {
using b2convert::ColliderOf;
using b2convert::FromB2;
using b2convert::ToB2;

// Counts ancestors: 0 for a root, 1 for its child. WriteBack sorts by it.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

// Box2D calls these from inside its step (and from fixture and body removal): they only copy state.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Listener(PhysicsWorld& pw) : pw_(pw) {}
    void BeginContact(b2Contact* c) override { pw_.OnBegin(c); }
    void EndContact(b2Contact* c) override { pw_.OnEnd(c); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Both have to agree: the layer matrix and ignored pairs first, then Box2D's own category
        // and group filter.
        return pw_.ShouldCollide(a, b) && b2ContactFilter::ShouldCollide(a, b);
    }

  private:
    PhysicsWorld& pw_;
};

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() {
    // Kept so that the destructor removes the step system from the same world it was added to.
    owner_ = &World::Current();
    // All bits set: at the start every layer collides with every layer.
    layerMatrix_.fill(0xFFFFFFFFu);
    listener_ = std::make_unique<Listener>(*this);
    world_ = std::make_unique<b2World>(ToB2(gravity));
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    // A default definition is a static body at the origin with no rotation, so fixtures placed on
    // it can use world coordinates directly.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    systemId_ = owner_->AddSystem(FramePhase::FixedStep, [this] { Step(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // The world goes first (its objects are freed after its services): forget every component's
    // handle so that their destructors leave Box2D alone.
    owner_->RemoveSystem(systemId_);
    // The fixture and body pointers die with the Box2D world below, so none may be left in a
    // component.
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->registered_ = false;
        c->fixtures_.clear();
        c->rb_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    world_.reset();
}

// The lower id comes first, so both argument orders give one key: ids 7 and 3 make {3, 7} either
// way.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
    return a->id_ < b->id_ ? PairKey{a->id_, b->id_} : PairKey{b->id_, a->id_};
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    // An id is given once and kept through removal and re-registration, so ignored pairs and id
    // ordering survive; 0 means none yet.
    if (!c->id_) c->id_ = nextId_++;
    c->registered_ = true;
    c->physics_ = this;
    // No fixture is made here. The next Sync finds the body and builds the shapes.
    c->needsBuild_ = true;
    c->rb_ = nullptr;
    c->cachedLayer_ = LayerIndex(c->gameObject()->layer());
    colliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool deliverExits) {
    if (!c->registered_) return;
    Rigidbody2D* rb = c->rb_;
    // Must come while rb_ is still set, because DestroyFixtures finds the owning body through it.
    DestroyFixtures(c);
    c->registered_ = false;
    std::erase(colliders_, c);
    // Copied out of pairs_ before any Exit goes out, so that handlers changing pairs_ cannot
    // disturb the loop.
    std::vector<Pair> owed;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == c || it->second.b == c) {
            if (it->second.reported) owed.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // In pair key order, as Deliver sends them. The collider keeps its body link while the Exits go out, so
    // its body's object hears them too.
    std::sort(owed.begin(), owed.end(), [](const Pair& x, const Pair& y) { return KeyOf(x.a, x.b) < KeyOf(y.a, y.b); });
    if (deliverExits)
        for (const Pair& p : owed)
            DeliverExitOf(p, p.reportedTrigger);
    // An Exit handler may have registered the collider again; its fresh links must then stay.
    if (!c->registered_) {
        c->rb_ = nullptr;
        c->physics_ = nullptr;
    }
    // The body has lost these fixtures, so its mass is worked out anew, unless a handler has
    // removed the body meanwhile.
    if (rb && rb->body_) ApplyMass(rb);
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    if (!rb->id_) rb->id_ = nextId_++;
    rb->physics_ = this;
    Transform& t = *rb->transform();
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    def.position = ToB2(Vector2(t.position()));
    def.angle = t.rotation() * Mathf::Deg2Rad;
    // A static body starts at rest; its stored velocities stay in the component.
    if (rb->type_ != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(rb->velocity_);
        def.angularVelocity = rb->freezeRotation() ? 0.f : rb->angularVelocity_ * Mathf::Deg2Rad;
    }
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    // The body already stands where the transform is, so the next Sync must not see this version
    // as a move.
    rb->cachedVersion_ = t.version();
    bodies_.push_back(rb);
    // Colliders on this object or below it may now belong to this body; the flag makes the next
    // Sync look at all of them again.
    attachDirty_ = true;
    movingValid_ = false;
    ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) {
        rb->physics_ = nullptr;
        return;
    }
    // Kept for when the object is activated again.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Its colliders move to the next body up (or the world body) at the next sync; contacts that
    // survive the move report nothing.
    for (Collider2D* c : colliders_)
        if (c->rb_ == rb) {
            // Done before DestroyBody, which would free the fixtures and leave the collider's
            // pointers dangling.
            DestroyFixtures(c);
            c->rb_ = nullptr;
            c->needsBuild_ = true;
        }
    for (b2ContactEdge* e = rb->body_->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->physics_ = nullptr;
    std::erase(bodies_, rb);
    attachDirty_ = true;
    movingValid_ = false;
}

// The nearest body on the collider's own object or an ancestor. Rigidbodies without a Box2D body
// are passed over, and null means the ground body.
Rigidbody2D* PhysicsWorld::FindAttachedBody(const Collider2D* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

// Reflects the attachment of the last build, in registration order. Passing null yields the
// colliders that have no body link.
std::vector<Collider2D*> PhysicsWorld::CollidersOf(const Rigidbody2D* rb) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (c->rb_ == rb) out.push_back(c);
    return out;
}

// Only marks, so several changes before the next Sync cost one rebuild.
void PhysicsWorld::ColliderShapeChanged(Collider2D* c) { c->needsBuild_ = true; }

void PhysicsWorld::ColliderTriggerChanged(Collider2D* c) {
    // The contacts stay; the next step reports the change (Exit of the old kind, Enter of the new).
    for (b2Fixture* f : c->fixtures_) {
        f->SetSensor(c->isTrigger_);
        WakeAround(f);
    }
}

void PhysicsWorld::ColliderMaterialChanged(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) {
        // Box2D does not update the mass when a density changes; the ApplyMass call at the end
        // does that.
        f->SetDensity(c->density_);
        f->SetFriction(c->material_.friction);
        f->SetRestitution(c->material_.bounciness);
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
                // A contact stores its mixed friction and restitution when it is created, so
                // existing ones have to be told to mix again.
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
    }
    if (c->rb_) ApplyMass(c->rb_);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Derives mass, centre and inertia from the fixtures' densities. With auto mass that is the
    // final result; otherwise it supplies the shape of the distribution.
    b->ResetMassData();
    if (rb->useAutoMass_) return;
    // The set mass, spread like the colliders' densities would spread it.
    b2MassData md;
    b->GetMassData(&md);
    // The floor keeps a dynamic body's mass positive even when it was set to zero or less.
    const float target = std::max(rb->mass_, 1e-4f);
    const float c2 = b2Dot(md.center, md.center);
    float centralI = md.I - md.mass * c2;
    if (md.mass > 0.f) centralI *= target / md.mass;
    md.mass = target;
    md.I = centralI > 0.f ? centralI + target * c2 : 0.f;
    b->SetMassData(&md);
}

void PhysicsWorld::TeleportBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    Transform& t = *rb->transform();
    const unsigned v = t.version();
    // Same version, same transform: nothing was moved since the last look.
    if (v == rb->cachedVersion_) return;
    rb->cachedVersion_ = v;
    const b2Vec2 p = ToB2(Vector2(t.position()));
    const float a = t.rotation() * Mathf::Deg2Rad;
    const b2Vec2& cur = rb->body_->GetPosition();
    // The version also changes for reasons that leave position and angle alone, such as scale;
    // then the body must not be disturbed or woken.
    if (p.x == cur.x && p.y == cur.y && a == rb->body_->GetAngle()) return;
    rb->body_->SetTransform(p, a);
    ++teleports_;
    rb->body_->SetAwake(true);
    // What rested against the body may have lost its support and has to be simulated again.
    for (b2ContactEdge* e = rb->body_->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
    // A static body cannot wake itself: what sleeps where it now stands would never notice it.
    if (rb->body_->GetType() == b2_staticBody)
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
            WakeAround(f);
}

// ---- fixtures --------------------------------------------------------------------------------

void PhysicsWorld::ComputeShapes(const Collider2D* c, const Rigidbody2D* rb,
                                 std::vector<Collider2D::Shape>& out) const {
    // Without a body the frame is the world origin, which matches the ground body; otherwise
    // points are laid out relative to the body's object.
    Vector2 pos{};
    float angle = 0.f;
    if (rb) {
        pos = rb->transform()->position();
        angle = rb->transform()->rotation() * Mathf::Deg2Rad;
    }
    c->BuildShapes(Collider2D::ShapeFrame(*c->transform(), pos, angle), out);
}

// Expects the collider's old fixtures to be gone already, since new ones are appended to the list.
// Takes the shapes by value and keeps them for the comparison in Sync.
void PhysicsWorld::BuildFixtures(Collider2D* c, Rigidbody2D* rb, std::vector<Collider2D::Shape> shapes) {
    b2Body* body = rb ? rb->body_ : ground_;
    for (const Collider2D::Shape& s : shapes) {
        // Locals are enough, as CreateFixture clones the shape it is given.
        b2PolygonShape poly;
        b2CircleShape circle;
        b2EdgeShape edge;
        b2FixtureDef fd;
        switch (s.kind) {
        case Collider2D::Shape::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            // Box2D's polygons have a fixed vertex limit; points beyond it are left out.
            const int n = std::min(s.count, b2_maxPolygonVertices);
            for (int i = 0; i < n; ++i)
                v[i] = ToB2(s.points[i]);
            poly.Set(v, n);
            fd.shape = &poly;
            break;
        }
        case Collider2D::Shape::Kind::Circle:
            circle.m_p = ToB2(s.points[0]);
            circle.m_radius = s.radius;
            fd.shape = &circle;
            break;
        case Collider2D::Shape::Kind::Edge:
            // Two-sided, so bodies collide with the edge from either side.
            edge.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
            fd.shape = &edge;
            break;
        }
        fd.density = c->density_;
        fd.friction = c->material_.friction;
        fd.restitution = c->material_.bounciness;
        fd.isSensor = c->isTrigger_;
        // The way back from a fixture to its collider, which ColliderOf relies on in filters and
        // queries.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        if (b2Fixture* f = body->CreateFixture(&fd)) c->fixtures_.push_back(f);
    }
    c->shapes_ = std::move(shapes);
    // Sync compares with this to tell a scale change from a plain move.
    c->builtScale_ = c->transform()->lossyScale();
    c->rb_ = rb;
    c->needsBuild_ = false;
    c->cachedLayer_ = LayerIndex(c->gameObject()->layer());
    for (b2Fixture* f : c->fixtures_)
        WakeAround(f);
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    if (c->fixtures_.empty()) return;
    // The same choice as in BuildFixtures: a fixture must be destroyed through the body that holds
    // it. rb_ is left untouched for the caller to clear or replace.
    b2Body* body = c->rb_ && c->rb_->body_ ? c->rb_->body_ : ground_;
    for (b2Fixture* f : c->fixtures_) {
        // The neighbours are woken first, because destroying the fixture also destroys the
        // contacts that lead to them.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->other->SetAwake(true);
        body->DestroyFixture(f); // Box2D ends its touching contacts (EndContact) here
    }
    c->fixtures_.clear();
    c->shapes_.clear();
}

// Sleeping bodies do not notice a fixture that appears, changes or moves next to them: wake them.
void PhysicsWorld::WakeAround(b2Fixture* f) {
    b2Body* body = f->GetBody();
    // A body that can move only needs waking itself; the step then takes in what it touches.
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
        return;
    }
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* other) override {
            // Wakes everything whose box meets the fixture's, touching or not; on static bodies
            // the call has no effect.
            if (other->GetBody() != self) other->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = body;
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
        world_->QueryAABB(&waker, box);
    }
}

void PhysicsWorld::Refilter(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) {
        // Marks existing contacts to be filtered again and lets new pairs form at the next step.
        f->Refilter();
        WakeAround(f);
    }
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : colliders_)
        Refilter(c);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    // A fixture without a collider behind it is not subject to layers or ignored pairs.
    if (!a || !b) return true;
    // One row is enough because the setters keep the matrix symmetric. The cached layer is read so
    // that filtering stays fixed between syncs.
    if ((layerMatrix_[static_cast<size_t>(a->cachedLayer_)] & (1u << b->cachedLayer_)) == 0) return false;
    if (!ignoredPairs_.empty() && ignoredPairs_.count(KeyOf(a, b))) return false;
    return true;
}

// ---- sync ------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(false); }

// Brings Box2D up to date with the transforms: dead components out if asked, then bodies moved,
// then colliders rebuilt where needed, then masses. Only the fixed step removes the dead, since
// that sends Exits to game code.
void PhysicsWorld::Sync(bool removeDead) {
    // Guards against re-entry while the component lists are being walked. The removal below runs
    // before the flag is set, so a sync from an Exit handler still works.
    if (syncing_) return;
    if (removeDead) {
        // Destroyed since the last flush (in FixedUpdate, in a contact handler, ...): out before the
        // step, with Exit to what they touched.
        std::vector<Collider2D*> dead;
        // Gathered first, because RemoveCollider erases from colliders_ and would upset this loop.
        for (Collider2D* c : colliders_)
            if (!c->alive()) dead.push_back(c);
        for (Collider2D* c : dead)
            RemoveCollider(c, true);
        // Bodies go after the colliders, whose fixtures and Exits still need them.
        std::vector<Rigidbody2D*> deadBodies;
        for (Rigidbody2D* rb : bodies_)
            if (!rb->alive()) deadBodies.push_back(rb);
        for (Rigidbody2D* rb : deadBodies)
            RemoveBody(rb);
    }
    syncing_ = true;
    for (Rigidbody2D* rb : bodies_)
        if (rb->transform()->version() != rb->cachedVersion_) TeleportBody(rb);
    // Collects bodies that gained or lost fixtures, so that each gets its mass once at the end and
    // not per collider.
    std::vector<Rigidbody2D*> massDirty;
    for (Collider2D* c : colliders_) {
        const int layer = LayerIndex(c->gameObject()->layer());
        // A new layer changes only the filtering, so the fixtures are kept.
        if (layer != c->cachedLayer_) {
            c->cachedLayer_ = layer;
            Refilter(c);
        }
        const unsigned v = c->transform()->version();
        // The cheap way out for a collider that nothing has touched. A body that came or went
        // anywhere turns it off for one pass.
        if (!c->needsBuild_ && !attachDirty_ && v == c->cachedVersion_) continue;
        c->cachedVersion_ = v;
        // On its body's own object a collider is laid out in the body's frame: moving or turning the object
        // moves the body, and only a new scale changes the shapes. A body that came or went elsewhere cannot take
        // it over, as long as its body is still the first one on its object.
        if (!c->needsBuild_ && c->rb_ && c->rb_->body_ && c->rb_->transform() == c->transform() &&
            (!attachDirty_ || c->gameObject()->GetComponent<Rigidbody2D>() == c->rb_) &&
            c->transform()->lossyScale() == c->builtScale_)
            continue;
        Rigidbody2D* rb = FindAttachedBody(c);
        std::vector<Collider2D::Shape>& shapes = shapeScratch_;
        shapes.clear();
        ComputeShapes(c, rb, shapes);
        // Shapes are relative to the body, so a child collider carried along by its body comes out
        // the same. Keeping the fixtures then keeps their contacts too.
        if (!c->needsBuild_ && rb == c->rb_ && shapes.size() == c->shapes_.size() &&
            std::equal(shapes.begin(), shapes.end(), c->shapes_.begin(),
                       [](const Collider2D::Shape& x, const Collider2D::Shape& y) { return x.SameAs(y); }))
            continue;
        // The old body loses mass and the new one gains it, so both are noted; they may be the
        // same.
        if (c->rb_) massDirty.push_back(c->rb_);
        DestroyFixtures(c);
        BuildFixtures(c, rb, std::move(shapes));
        if (rb) massDirty.push_back(rb);
    }
    attachDirty_ = false;
    // Walks bodies_ and not the list, so a body noted several times is handled once and the order
    // is the registration order.
    for (Rigidbody2D* rb : bodies_)
        if (std::find(massDirty.begin(), massDirty.end(), rb) != massDirty.end()) ApplyMass(rb);
    syncing_ = false;
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Sync(true);
    PreStep(dt);
    // gravity can be changed at any time, so it is handed over afresh for each step.
    world_->SetGravity(ToB2(gravity));
    stepping_ = true;
    const auto start = std::chrono::steady_clock::now();
    world_->Step(dt, velocityIterations, positionIterations);
    simulationSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stepping_ = false;
    // PostStep corrects velocities and frozen axes before WriteBack copies positions out, and
    // Deliver comes last so that handlers see the final transforms.
    PostStep();
    WriteBack();
    Deliver();
}

void PhysicsWorld::PreStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        const bool dynamic = b->GetType() == b2_dynamicBody;
        if (dynamic) {
            if (rb->force_.x != 0.f || rb->force_.y != 0.f) b->ApplyForceToCenter(ToB2(rb->force_), true);
            if (rb->torque_ != 0.f) b->ApplyTorque(rb->torque_, true);
            for (const auto& pf : rb->pointForces_)
                b->ApplyForce(ToB2(pf.force), ToB2(pf.point), true);
        }
        // Forces last for one step. They are dropped for non-dynamic bodies too, so none wait for
        // a later change of type.
        rb->force_ = {};
        rb->torque_ = 0.f;
        rb->pointForces_.clear();
        if (b->GetType() != b2_staticBody && (rb->moveTarget_ || rb->moveAngle_)) {
            // Both velocities are saved even if only one target is set, since PostStep puts both
            // back.
            rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            rb->savedAngular_ = b->GetAngularVelocity();
            // The velocity that arrives in exactly one step: from x 1 to 1.5 with dt 0.02 it is
            // 25. Going by velocity lets Box2D see the motion and collide along the way.
            if (rb->moveTarget_) b->SetLinearVelocity(ToB2((*rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
            if (rb->moveAngle_) b->SetAngularVelocity((*rb->moveAngle_ - b->GetAngle()) / dt);
            // A target equal to the current place gives zero velocity, which would not wake the
            // body.
            b->SetAwake(true);
        }
        if (dynamic && (rb->constraints_ & RigidbodyConstraints2D::FreezePosition)) {
            // Remembered because forces and contacts inside the step can still push the body along
            // a frozen axis.
            rb->frozenPos_ = FromB2(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0.f;
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0.f;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (rb->moveTarget_ || rb->moveAngle_) {
            // A static body does not follow a target; the request is simply dropped below.
            if (b->GetType() != b2_staticBody) {
                b->SetLinearVelocity(ToB2(rb->savedVelocity_));
                b->SetAngularVelocity(rb->savedAngular_);
            }
            // A target holds for one step only.
            rb->moveTarget_.reset();
            rb->moveAngle_.reset();
        }
        if (b->GetType() == b2_dynamicBody && (rb->constraints_ & RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) {
                p.x = rb->frozenPos_.x;
                v.x = 0.f;
            }
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) {
                p.y = rb->frozenPos_.y;
                v.y = 0.f;
            }
            // SetTransform also updates the broad phase, so it is called only when the body really
            // drifted.
            if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::WriteBack() {
    // Parents first, so that a parent's write does not move a child body's transform after it.
    // By depth, then in body order: what a stable sort by depth gives, without its buffer.
    if (!movingValid_ || movingHierarchy_ != GameObject::hierarchyVersion()) {
        // Rebuilt only when bodies came or went or the hierarchy changed; otherwise the order of
        // the last step still holds.
        moving_.clear();
        for (size_t i = 0; i < bodies_.size(); ++i)
            moving_.push_back({Depth(*bodies_[i]->transform()), i, bodies_[i]});
        // The index settles ties, so the order is fixed even though std::sort is not stable.
        std::sort(moving_.begin(), moving_.end(), [](const Moving& x, const Moving& y) {
            return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
        });
        movingValid_ = true;
        movingHierarchy_ = GameObject::hierarchyVersion();
    }
    for (const Moving& m : moving_) {
        Rigidbody2D* rb = m.body;
        // Static bodies are not moved by the step, and a dead object's transform is left alone.
        if (rb->body_->GetType() == b2_staticBody || !rb->alive()) continue;
        const b2Vec2& p = rb->body_->GetPosition();
        const float degrees = rb->body_->GetAngle() * Mathf::Rad2Deg;
        Transform& t = *rb->transform();
        const Vector3 cur = t.position();
        // Writing only real differences keeps resting bodies from changing their transform
        // version. The object's own z is carried over.
        if (cur.x != p.x || cur.y != p.y) t.SetPosition({p.x, p.y, cur.z});
        if (t.rotation() != degrees) t.SetRotation(degrees);
    }
    // No game code ran since the pre-step sync: what moved now was moved by the simulation.
    for (Rigidbody2D* rb : bodies_)
        rb->cachedVersion_ = rb->transform()->version();
    // Otherwise the next Sync would take these writes for moves by the game. Angles pass through
    // degrees and may not convert back exactly, which could mean needless teleports.
    for (Collider2D* c : colliders_)
        c->cachedVersion_ = c->transform()->version();
}

// ---- collision matrix ------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return;
    if (ignore) {
        // Both rows are changed to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3
        // and bit 3 of row 5.
        layerMatrix_[static_cast<size_t>(a)] &= ~(1u << b);
        layerMatrix_[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        layerMatrix_[static_cast<size_t>(a)] |= 1u << b;
        layerMatrix_[static_cast<size_t>(b)] |= 1u << a;
    }
    // Contacts that already exist must be judged by the new rule too.
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range count as not ignored.
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (layerMatrix_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

int PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
    // A layer that collides with everything has all 32 bits set and so reads as -1.
    return static_cast<int>(layerMatrix_[static_cast<size_t>(layer)]);
}

// Replaces the layer's whole row and mirrors it into the others. Mask 5 on layer 2 sets bits 0 and
// 2 of row 2; rows 0 and 2 have bit 2 set, and the rest lose it.
void PhysicsWorld::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return;
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
        const bool on = (static_cast<uint32_t>(mask) >> other) & 1u;
        auto& row = layerMatrix_[static_cast<size_t>(layer)];
        auto& col = layerMatrix_[static_cast<size_t>(other)];
        row = on ? row | (1u << other) : row & ~(1u << other);
        col = on ? col | (1u << layer) : col & ~(1u << layer);
    }
    RefilterAll();
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    // Ids are given on first registration; one is needed to remember the pair.
    if (!a->id_) a->id_ = nextId_++;
    // AddCollider keeps an id given here, so a pair can be ignored before either collider is
    // registered.
    if (!b->id_) b->id_ = nextId_++;
    if (ignore)
        ignoredPairs_.insert(KeyOf(a, b));
    else
        ignoredPairs_.erase(KeyOf(a, b));
    // Does nothing for a collider without fixtures; its pairs are filtered once they are built.
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    // Without an id a collider cannot be part of a remembered pair.
    if (!a || !b || !a->id_ || !b->id_) return false;
    return ignoredPairs_.count(KeyOf(a, b)) > 0;
}

} // namespace engine
