#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/B2Convert.h"

#include "platform/core/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
using b2convert::ColliderOf;
using b2convert::FromB2;

// Orients a Box2D contact's manifold from collider `a` to the other one and copies its points.
void CopyPoints(b2Contact* contact, const Collider2D* a, std::vector<ContactPoint2D>& out) {
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount <= 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const bool aIsA = ColliderOf(contact->GetFixtureA()) == a;
    const Vector2 n = aIsA ? FromB2(wm.normal) : -FromB2(wm.normal);
    for (int i = 0; i < m->pointCount && out.size() < 16; ++i) {
        ContactPoint2D p;
        p.point = FromB2(wm.points[i]);
        p.normal = n;
        p.separation = wm.separations[i];
        out.push_back(p);
    }
}

} // namespace

// ---- contacts --------------------------------------------------------------------------------

void PhysicsWorld::OnBegin(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair& p = pairs_[KeyOf(ca, cb)];
    if (!p.a) {
        p.a = ca->id_ < cb->id_ ? ca : cb;
        p.b = p.a == ca ? cb : ca;
    }
    ++p.touching;
    if (p.reported) return;
    if (p.touching == 1) p.begun = true;
    // A trigger pair reports neither points nor velocities, and nothing can change its kind inside the step.
    if (ca->isTrigger_ || cb->isTrigger_) return;
    // Copied now, before the solver changes the velocities.
    if (!p.snap.taken) {
        p.snap.taken = true;
        b2Body* bodyA = ColliderOf(contact->GetFixtureA()) == p.a ? contact->GetFixtureA()->GetBody()
                                                                  : contact->GetFixtureB()->GetBody();
        b2Body* bodyB = bodyA == contact->GetFixtureA()->GetBody() ? contact->GetFixtureB()->GetBody()
                                                                   : contact->GetFixtureA()->GetBody();
        p.snap.velocityA = FromB2(bodyA->GetLinearVelocity());
        p.snap.velocityB = FromB2(bodyB->GetLinearVelocity());
    }
    CopyPoints(contact, p.a, p.snap.points);
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto it = pairs_.find(KeyOf(ca, cb));
    if (it != pairs_.end() && it->second.touching > 0) --it->second.touching;
}

bool PhysicsWorld::Participating(const Collider2D* c) const {
    const GameObject* go = c->gameObject();
    return c->registered_ && c->alive() && c->enabled() && go && go->alive() && go->activeInHierarchy();
}

void PhysicsWorld::Deliver() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    lateExits_.clear();
    for (auto& [key, p] : pairs_) {
        const bool trigger = p.a->isTrigger_ || p.b->isTrigger_;
        const bool now = p.touching > 0;
        // Asked only where it decides something: a collision that goes on owes nothing this step.
        const auto valid = [&p, this] { return Participating(p.a) && Participating(p.b); };
        if (p.reported) {
            if (!now) {
                exits_.push_back({EventKind::Exit, key, p.reportedTrigger});
            } else if (p.reportedTrigger != trigger) {
                exits_.push_back({EventKind::Exit, key, p.reportedTrigger});
                if (valid()) enters_.push_back({EventKind::Enter, key, trigger});
            } else if (trigger && valid()) {
                stays_.push_back({EventKind::Stay, key, trigger});
            }
        } else if ((now || p.begun) && valid()) {
            enters_.push_back({EventKind::Enter, key, trigger});
            if (!now) lateExits_.push_back({EventKind::Exit, key, trigger}); // began and ended in this step
        } else {
            p.snap.Clear();
        }
        p.begun = false;
    }
    // The table has no order of its own: each kind goes out by pair key (collider creation order).
    const auto byKey = [](const Event& x, const Event& y) { return x.key < y.key; };
    for (std::vector<Event>* events : {&exits_, &enters_, &stays_, &lateExits_})
        std::sort(events->begin(), events->end(), byKey);
    // By index: nothing steps the world from a handler, but a handler may remove colliders.
    for (size_t i = 0; i < exits_.size(); ++i)
        DeliverExit(exits_[i].key);
    for (size_t i = 0; i < enters_.size(); ++i)
        DeliverEnter(enters_[i].key, enters_[i].trigger);
    for (size_t i = 0; i < stays_.size(); ++i)
        DeliverStay(stays_[i].key);
    for (size_t i = 0; i < lateExits_.size(); ++i)
        DeliverExit(lateExits_[i].key);
    std::erase_if(pairs_, [](const auto& kv) { return !kv.second.reported && kv.second.touching == 0; });
}

template <class F>
void PhysicsWorld::ForEachReceiver(Collider2D* self, Component::Hook hook, F&& f, const PairKey* live) {
    GameObject* objects[2] = {self->gameObject(), self->rb_ ? self->rb_->gameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    // For Enter and Stay: the rest is dropped once a handler ended the pair or took either side away.
    auto stillOn = [this, live] {
        if (!live) return true;
        auto it = pairs_.find(*live);
        return it != pairs_.end() && it->second.reported && Participating(it->second.a) && Participating(it->second.b);
    };
    for (GameObject* go : objects) {
        if (!go || !go->alive() || !go->activeInHierarchy()) continue;
        // Handlers may add components: call the ones there now. Memory of destroyed objects and
        // components lasts until the end of the frame, so the checks below are safe. The list goes on
        // the shared stack (a handler may deliver again), so it is read by index.
        const size_t base = receivers_.size();
        for (const auto& comp : go->components())
            if (comp->Has(hook)) receivers_.push_back(comp.get());
        const size_t end = receivers_.size();
        for (size_t i = base; i < end; ++i) {
            if (!go->alive() || !go->activeInHierarchy() || !stillOn()) break;
            if (receivers_[i]->alive()) f(receivers_[i]);
        }
        receivers_.resize(base);
    }
}

Collision2D PhysicsWorld::MakeCollision(const Pair& p, int side, bool withContacts) const {
    Collider2D* self = side == 0 ? p.a : p.b;
    Collider2D* other = side == 0 ? p.b : p.a;
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->rb_;
    col.otherRigidbody = self->rb_;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    Vector2 va, vb;
    if (withContacts && p.snap.taken) {
        va = p.snap.velocityA;
        vb = p.snap.velocityB;
    } else {
        va = p.a->rb_ && p.a->rb_->body_ ? FromB2(p.a->rb_->body_->GetLinearVelocity()) : Vector2{};
        vb = p.b->rb_ && p.b->rb_->body_ ? FromB2(p.b->rb_->body_->GetLinearVelocity()) : Vector2{};
    }
    const Vector2 vSelf = side == 0 ? va : vb;
    const Vector2 vOther = side == 0 ? vb : va;
    col.relativeVelocity = vOther - vSelf;
    if (withContacts)
        for (ContactPoint2D cp : p.snap.points) {
            if (side == 0) cp.normal = -cp.normal; // towards the receiver
            cp.collider = other;
            cp.otherCollider = self;
            cp.rigidbody = other->rb_;
            cp.otherRigidbody = self->rb_;
            cp.relativeVelocity = col.relativeVelocity;
            col.contacts.push_back(cp);
        }
    return col;
}

void PhysicsWorld::DeliverEnter(const PairKey& key, bool trigger) {
    auto it = pairs_.find(key);
    if (it == pairs_.end() || it->second.reported) return;
    Pair& p = it->second;
    if (!Participating(p.a) || !Participating(p.b)) {
        p.snap.Clear();
        return;
    }
    p.reported = true;
    p.reportedTrigger = trigger;
    p.entered[0] = p.entered[1] = false;
    Pair view = p; // what the handlers see; the record itself may go while they run
    p.snap.Clear();
    if (!trigger && view.snap.points.empty()) {
        // Became a collision without a new Box2D contact (a trigger switched off): current points.
        for (b2Fixture* f : view.a->fixtures_)
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsTouching() || (c->GetFixtureA() != f && c->GetFixtureB() != f)) continue;
                if (ColliderOf(c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureA()) != view.b) continue;
                CopyPoints(c, view.a, view.snap.points);
            }
    }
    for (int side = 0; side < 2; ++side) {
        auto cur = pairs_.find(key);
        if (cur == pairs_.end() || !cur->second.reported || cur->second.reportedTrigger != trigger) return;
        // A pair one of whose objects went (destroyed or deactivated by a handler) is dropped.
        if (!Participating(view.a) || !Participating(view.b)) return;
        cur->second.entered[side] = true;
        Collider2D* self = side == 0 ? view.a : view.b;
        Collider2D* other = side == 0 ? view.b : view.a;
        if (trigger) {
            ForEachReceiver(
                self, Component::kTriggerEnterHook, [other](Component* c) { c->OnTriggerEnter2D(other); }, &key);
        } else {
            const Collision2D col = MakeCollision(view, side, true);
            ForEachReceiver(
                self, Component::kCollisionEnterHook, [&col](Component* c) { c->OnCollisionEnter2D(col); }, &key);
        }
    }
}

void PhysicsWorld::DeliverStay(const PairKey& key) {
    for (int side = 0; side < 2; ++side) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || !it->second.reported || !it->second.reportedTrigger) return;
        Collider2D* a = it->second.a;
        Collider2D* b = it->second.b;
        if (!Participating(a) || !Participating(b)) return;
        Collider2D* self = side == 0 ? a : b;
        Collider2D* other = side == 0 ? b : a;
        ForEachReceiver(
            self, Component::kTriggerStayHook, [other](Component* c) { c->OnTriggerStay2D(other); }, &key);
    }
}

void PhysicsWorld::DeliverExit(const PairKey& key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end() || !it->second.reported) return;
    Pair copy = it->second;
    copy.snap.Clear();
    it->second.reported = false;
    it->second.entered[0] = it->second.entered[1] = false;
    if (it->second.touching == 0) pairs_.erase(it);
    DeliverExitOf(copy, copy.reportedTrigger);
}

void PhysicsWorld::DeliverExitOf(const Pair& p, bool trigger) {
    for (int side = 0; side < 2; ++side) {
        if (!p.entered[side]) continue;
        Collider2D* self = side == 0 ? p.a : p.b;
        Collider2D* other = side == 0 ? p.b : p.a;
        if (trigger) {
            ForEachReceiver(self, Component::kTriggerExitHook, [other](Component* c) { c->OnTriggerExit2D(other); });
        } else {
            const Collision2D col = MakeCollision(p, side, false);
            ForEachReceiver(self, Component::kCollisionExitHook, [&col](Component* c) { c->OnCollisionExit2D(col); });
        }
    }
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b || !a->registered_ || !b->registered_) return false;
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && (it->second.reported || it->second.touching > 0);
}

std::vector<Collider2D*> PhysicsWorld::Touching(const Collider2D* c) const {
    std::vector<Collider2D*> out;
    for (const auto& [key, p] : pairs_) {
        if (!p.reported && p.touching == 0) continue;
        if (p.a == c)
            out.push_back(p.b);
        else if (p.b == c)
            out.push_back(p.a);
    }
    // In pair key order, which for one collider is the order of the others' creation.
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
    return out;
}

size_t PhysicsWorld::touchingPairCount() const {
    size_t n = 0;
    for (const auto& [key, p] : pairs_)
        if (p.reported) ++n;
    return n;
}

} // namespace engine
