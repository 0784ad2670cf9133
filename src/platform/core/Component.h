#pragma once
// Base of everything attached to a GameObject. The engine calls the lifecycle and contact
// hooks; see World.h for the order within a frame.
#include "platform/core/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return ownTransform_; }
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    bool alive() const { return life_->alive; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Rises with every component added to the world: the order of Update and of drawing.
    uint64_t creationOrder() const { return order_; }

    template <class T> T* GetComponent() const;

    // The per-frame and contact hooks a class overrides: the world and the physics call only those (most
    // components have none).
    enum Hook : uint16_t {
        kFixedUpdateHook = 1 << 0,
        kUpdateHook = 1 << 1,
        kLateUpdateHook = 1 << 2,
        kCollisionEnterHook = 1 << 3,
        kCollisionExitHook = 1 << 4,
        kTriggerEnterHook = 1 << 5,
        kTriggerStayHook = 1 << 6,
        kTriggerExitHook = 1 << 7,
        kAllHooks = (1 << 8) - 1,
    };
    template <class T> static constexpr uint16_t HooksOf() {
        using Frame = void (Component::*)();
        using Collision = void (Component::*)(const Collision2D&);
        using Trigger = void (Component::*)(Collider2D*);
        uint16_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Frame>) hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::Update), Frame>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Frame>) hooks |= kLateUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision>) hooks |= kCollisionEnterHook;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>) hooks |= kCollisionExitHook;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>) hooks |= kTriggerEnterHook;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>) hooks |= kTriggerStayHook;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>) hooks |= kTriggerExitHook;
        return hooks;
    }
    bool Has(Hook hook) const { return (overridden_ & hook) != 0; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts, delivered after the fixed step that found them.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Object pool.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Transform* ownTransform_ = nullptr; // the owner's, kept here: asked for many times a frame
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable is owed
    uint64_t order_ = 0;
    uint16_t overridden_ = kAllHooks;
};

} // namespace engine
