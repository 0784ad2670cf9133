/*
 * Creates and finds objects, and keeps their active state in step with the hierarchy. An object is
 * active when its own flag and those of its ancestors are on; the answer is cached against a
 * version counter shared by the thread's objects. Changes move the counter first and then tell the
 * world.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace engine {
// Starts at 1 while an object's activeVersion_ starts at 0, so the first query works the answer
// out.
constinit thread_local unsigned GameObject::hierarchyVersion_ = 1;

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    GameObject* go = World::Current().CreateObject(name);
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

GameObject* GameObject::Find(const std::string& name) {
    for (const auto& go : World::Current().objects())
        if (go->alive() && go->activeInHierarchy() && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& go : World::Current().objects())
        if (go->alive() && go->activeInHierarchy() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& go : World::Current().objects())
        if (go->alive() && go->activeInHierarchy() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

bool GameObject::RefreshActiveInHierarchy() const {
    const Transform* parent = transform_.parent();
    // Asking the parent may refresh it too, so a stale chain is brought up to date as far up as
    // needed.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeVersion_ = hierarchyVersion_;
    return activeInHierarchy_;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || !alive()) return;
    // Read before the flag flips: PropagateActive needs the old answer for comparison.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    // Must precede PropagateActive, which would otherwise read the cached old answer and see no
    // change.
    HierarchyChanged();
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    // Under an inactive parent, flipping the own flag changes nothing in effect, so the world is
    // not told.
    if (wasActive != nowActive) World::Current().NotifyActiveChanged(*this, nowActive);
}

void GameObject::OnParentChanged() {
    // The parent's active state may differ from the old one's; the new parent decides from here on.
    World::Current().NotifyActiveChanged(*this, activeInHierarchy());
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    // Only the root's flag counts; children follow it.
    return t->gameObject().persistent_;
}

void GameObject::DontDestroyOnLoad() {
    // Detached first, as the flag is read only on a root.
    transform_.SetParent(nullptr, true);
    persistent_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->ownTransform_ = &transform_;
    components_.push_back(std::move(c));
    // A remembered "none" for some type would otherwise hide the new component.
    lookups_.clear();
    World& world = World::Current();
    world.Register(raw);
    // While the object is being constructed, or is inactive, Awake is left for later.
    if (!constructing_ && activeInHierarchy()) world.Awaken(raw);
}

} // namespace engine
