/*
 * Builds simple bodies and logs their contact calls as text that a test can search. A Recorder put
 * on an object by Record turns each call into a line of one list per thread, and Count and Has
 * look there for exact matches. Nothing here empties the list, so a test that follows another on
 * the same thread has to clear Events() first.
 */
#pragma once
// Small builders and a contact recorder for the physics suites.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Every contact call of every recorder, in order: "<object>.<Call>(<other object>)".
inline std::vector<std::string>& Events() {
    // Returned by reference, so callers can clear the list as well as read it.
    thread_local std::vector<std::string> events;
    return events;
}

inline int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : Events())
        n += e == event ? 1 : 0;
    return n;
}

inline bool Has(const std::string& event) { return Count(event) > 0; }

// Records the contact calls it receives; optional hooks run inside them.
class Recorder : public engine::Behaviour {
  public:
    // The hooks are optional; an empty one is skipped.
    std::function<void(const engine::Collision2D&)> onCollisionEnter;
    std::function<void(engine::Collider2D*)> onTriggerEnter;
    std::vector<engine::Collision2D> enters; // copies of what OnCollisionEnter2D received
    // Stays true once set, so a single check at the end of a test covers every contact before it.
    bool sawLockedWorld = false;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Note("CollisionEnter", c.gameObject);
        enters.push_back(c);
        // The hook runs last: the contact is already logged and copied when it acts, and lines it
        // causes come after this one.
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c.gameObject); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        Note("TriggerEnter", other->gameObject());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D* other) override { Note("TriggerStay", other->gameObject()); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", other->gameObject()); }

  private:
    void Note(const char* what, engine::GameObject* other) {
        // Must never run from inside the Box2D step.
        if (engine::PhysicsWorld::Current().stepping()) sawLockedWorld = true;
        // A ball entering a zone gives "ball.TriggerEnter(zone)"; a null other object is written
        // as "?".
        Events().push_back(gameObject()->name() + "." + what + "(" + (other ? other->name() : "?") + ")");
    }
};

// Static here means a collider with no Rigidbody2D added.
inline engine::GameObject* StaticBox(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                                     bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

inline engine::GameObject* DynamicBox(const std::string& name, engine::Vector2 pos, engine::Vector2 size = {1.f, 1.f},
                                      engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    // The type comes from the caller, so despite the name this also builds bodies that are not
    // dynamic.
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    return go;
}

inline engine::GameObject* DynamicBall(const std::string& name, engine::Vector2 pos, float radius = 0.5f) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    // The body keeps the component's default type, as there is no type parameter here.
    go->AddComponent<engine::Rigidbody2D>();
    return go;
}

// Contacts from before this call are not logged, so add the recorder before stepping the world.
// The returned pointer is the way to set hooks or read enters.
inline Recorder* Record(engine::GameObject* go) { return go->AddComponent<Recorder>(); }

inline float Y(engine::GameObject* go) { return go->transform().position().y; }
inline float X(engine::GameObject* go) { return go->transform().position().x; }

} // namespace physics_test
