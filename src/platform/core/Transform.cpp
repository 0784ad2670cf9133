/*
 * Works out world values from local ones through the parent chain and keeps them until something
 * changes. A read under a parent goes to a WorkOut method, which stores the result and sets its
 * bit in known_. A descendant trusts its bits without asking its parent, so a change to a local
 * field must be followed by Touch, which clears them down the whole subtree.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Scales, then rotates, then offsets. The point (1, 0) with scale 2, a quarter turn and offset (5,
// 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Apply(Vector3 p, Vector3 scale, float c, float s, Vector3 offset) {
    const float x = p.x * scale.x, y = p.y * scale.y;
    return {offset.x + x * c - y * s, offset.y + x * s + y * c, offset.z + p.z * scale.z};
}

// Undoes Apply in reverse order; c and s must belong to the opposite angle. With a quarter turn
// back, scale 2 and offset (5, 0), the point (5, 2) returns to (1, 0).
Vector3 Unapply(Vector3 p, Vector3 scale, float c, float s, Vector3 offset) {
    const float dx = p.x - offset.x, dy = p.y - offset.y;
    const float x = dx * c - dy * s, y = dx * s + dy * c;
    // A flattened axis cannot be inverted, so it gives 0 instead of infinity.
    auto div = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : 0.f; };
    return {div(x, scale.x), div(y, scale.y), div(p.z - offset.z, scale.z)};
}

// Unlike ==, this tells 0 from -0 and finds a NaN equal to itself when the bits match.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

} // namespace

void Transform::Touch() {
    ++version_;
    known_ = 0;
    for (Transform* c : children_)
        c->Touch();
}

void Transform::Forget() {
    known_ = 0;
    for (Transform* c : children_)
        c->Forget();
}

const Transform::Turn& Transform::turn() const {
    if (!SameBits(turn_.degrees, localRotation_)) {
        turn_.degrees = localRotation_;
        const float rad = localRotation_ * Mathf::Deg2Rad;
        turn_.cos = std::cos(rad);
        turn_.sin = std::sin(rad);
        const float back = -localRotation_ * Mathf::Deg2Rad;
        turn_.backCos = std::cos(back);
        turn_.backSin = std::sin(back);
    }
    return turn_;
}

unsigned Transform::WorkOutVersion() const {
    // Touch bumps descendants too, so with a root parent at 3 and 5 here the version is 8, and
    // touching the parent makes it 10.
    worldVersion_ = version_ + parent_->version();
    known_ |= kVersion;
    return worldVersion_;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Touch();
}

Vector3 Transform::WorkOutPosition() const {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    known_ |= kPosition;
    return worldPosition_;
}

// Through a parent the way back and forth may round differently: the value read is the one compared.
void Transform::SetPosition(Vector3 p) {
    if (SameBits(p, position())) return;
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalScale(Vector3 s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Touch();
}

Vector3 Transform::WorkOutScale() const {
    const Vector3 ps = parent_->lossyScale();
    worldScale_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
    known_ |= kScale;
    return worldScale_;
}

void Transform::SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation_)) return;
    localRotation_ = degrees;
    Touch();
}

float Transform::WorkOutRotation() const {
    // Angles add without wrapping: 350 under a parent at 20 reads as 370.
    worldRotation_ = parent_->rotation() + localRotation_;
    known_ |= kRotation;
    return worldRotation_;
}

void Transform::SetRotation(float degrees) {
    if (SameBits(degrees, rotation())) return;
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Turn& t = turn();
    const Vector3 p = Apply(local, localScale_, t.cos, t.sin, localPosition_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The outermost ancestor is undone first, the mirror image of TransformPoint.
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Turn& t = turn();
    return Unapply(p, localScale_, t.backCos, t.backSin, localPosition_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    Forget();
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // a transform cannot become its own descendant
    // The world values must be read before detaching, while the old parent chain still exists.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) {
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // An axis on which the new parent is flat keeps the world scale as its local one;
        // otherwise world scale 6 under a parent of 2 becomes 3.
        auto div = [](float v, float d) { return std::fabs(d) > 1e-9f ? v / d : v; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // One Touch covers the three fields written directly above, and is needed even when they were
    // left alone, since the chain above has changed.
    Touch();
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only. Destroyed ones stay attached until the world flushes them, so
    // they are skipped here.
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
