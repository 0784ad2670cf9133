#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector3 Apply(Vector3 p, Vector3 scale, float rotDeg, Vector3 offset) {
    const float rad = rotDeg * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float x = p.x * scale.x, y = p.y * scale.y;
    return {offset.x + x * c - y * s, offset.y + x * s + y * c, offset.z + p.z * scale.z};
}

Vector3 Unapply(Vector3 p, Vector3 scale, float rotDeg, Vector3 offset) {
    const float rad = -rotDeg * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float dx = p.x - offset.x, dy = p.y - offset.y;
    const float x = dx * c - dy * s, y = dx * s + dy * c;
    auto div = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : 0.f; };
    return {div(x, scale.x), div(y, scale.y), div(p.z - offset.z, scale.z)};
}

} // namespace

void Transform::Touch() {
    ++version_;
    for (Transform* c : children_)
        c->Touch();
}

unsigned Transform::version() const { return version_ + (parent_ ? parent_->version() : 0u); }

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    const Vector3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = Apply(local, localScale_, localRotation_, localPosition_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Unapply(p, localScale_, localRotation_, localPosition_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // a transform cannot become its own descendant
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : v; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    Touch();
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName && c->owner_.lifetime()->alive) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace engine
