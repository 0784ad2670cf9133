#pragma once
// A named object in the world with a transform, a tag, a layer, an active flag and components.
// Objects are owned by the world; hold them through WeakRef, never by owning pointers.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject {
  public:
    // Creates an object in the current scene (Awake of its components runs as they are added,
    // or when the surrounding Instantiate / scene build ends).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        return activeVersion_ == hierarchyVersion_ ? activeInHierarchy_ : RefreshActiveInHierarchy();
    }
    void SetActive(bool on);

    // Moves on whenever an object's own active flag or any parent link changes anywhere in this world.
    static unsigned hierarchyVersion() { return hierarchyVersion_; }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    bool alive() const { return life_->alive; }
    bool persistent() const;
    void DontDestroyOnLoad();

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->overridden_ = Component::HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    // The first live component that is a T. Answers are remembered per type until a component is added, the
    // remembered one dies, or a destroyed one leaves, so a lookup repeated every frame costs no cast.
    template <class T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (Lookup& l : lookups_)
            if (l.type == type) {
                if (!l.component || l.component->alive()) return static_cast<T*>(l.typed);
                l.component = nullptr;
                l.typed = FindFirst<T>(l.component);
                return static_cast<T*>(l.typed);
            }
        Lookup l{type, nullptr, nullptr};
        l.typed = FindFirst<T>(l.component);
        lookups_.push_back(l);
        return static_cast<T*>(l.typed);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (const Transform* child : transform_.children())
            if (T* c = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Rises with every object created: objects_ of the world are in this order.
    uint64_t creationOrder() const { return order_; }

  private:
    friend class World;
    friend class Transform;
    struct Lookup {
        const std::type_info* type;
        Component* component; // the answer's component, nullptr when there is none
        void* typed;          // the answer as a T*
    };
    template <class T> T* FindFirst(Component*& component) const {
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    component = c.get();
                    return t;
                }
        return nullptr;
    }
    // Called whenever an object's own active flag or any parent link changes anywhere in this world: cached
    // answers of activeInHierarchy older than the new version are stale.
    static void HierarchyChanged() { ++hierarchyVersion_; }
    static thread_local constinit unsigned hierarchyVersion_;
    bool RefreshActiveInHierarchy() const;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void PropagateActive(bool wasActive);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>())
            out.push_back(c);
        for (const Transform* child : transform_.children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    uint64_t order_ = 0;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = true;
    mutable unsigned activeVersion_ = 0; // the hierarchy version activeInHierarchy_ was worked out at
    bool persistent_ = false;
    bool constructing_ = false; // built by Instantiate or a scene builder: Awake waits for the end
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
};

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

} // namespace engine
