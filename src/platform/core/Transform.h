#pragma once
// Position, rotation (degrees about z, the only axis a side-view game turns on) and scale,
// local to the parent. World values are derived through the parent chain. Writing the value a transform
// already has (bit for bit) changes nothing: no version bump, so no physics body notices a move.
#include "platform/core/Vec.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 position() const {
        return !parent_ ? localPosition_ : (known_ & kPosition) ? worldPosition_ : WorkOutPosition();
    }
    void SetPosition(Vector3 p);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const { return !parent_ ? localScale_ : (known_ & kScale) ? worldScale_ : WorkOutScale(); }

    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    float rotation() const {
        return !parent_ ? localRotation_ : (known_ & kRotation) ? worldRotation_ : WorkOutRotation();
    }
    void SetRotation(float degrees);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale across the re-parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    Transform* Find(const std::string& childName) const;
    Transform* root();

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Bumped on every change of this transform or an ancestor; lets physics bodies notice moves.
    unsigned version() const { return !parent_ ? version_ : (known_ & kVersion) ? worldVersion_ : WorkOutVersion(); }

  private:
    friend class GameObject;
    friend class World;
    void Touch();
    // Drops the world values kept for this transform and its descendants (their parent chain changed).
    void Forget();
    void DetachFromParent();
    // The world values through the parent chain, kept in known_ and the world fields below.
    Vector3 WorkOutPosition() const;
    Vector3 WorkOutScale() const;
    float WorkOutRotation() const;
    unsigned WorkOutVersion() const;
    // The cosine and sine of the local rotation (and of its opposite), kept while the rotation stays.
    struct Turn {
        float degrees = 0.f;
        float cos = 1.f, sin = 0.f;
        float backCos = 1.f, backSin = -0.f;
    };
    const Turn& turn() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    float localRotation_ = 0.f;
    unsigned version_ = 0;
    // World values worked out from the parent chain, kept until this transform or an ancestor changes: the same
    // arithmetic in the same order, done once instead of on every question.
    enum Known : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kVersion = 8 };
    mutable unsigned known_ = 0;
    mutable Vector3 worldPosition_{};
    mutable Vector3 worldScale_{};
    mutable float worldRotation_ = 0.f;
    mutable unsigned worldVersion_ = 0;
    mutable Turn turn_;
};

} // namespace engine
