/*
 * Tests a point against the box after the object's position, rotation and scale are applied, and
 * tells the picker which sorting order the box competes with. Waking starts the event system.
 */
#include "platform/ui/UiHitBox.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiEventSystem.h"

#include <cmath>
#include <optional>

namespace engine {

UiHitBox::UiHitBox(Vector2 size, Vector2 offset, DrawSpace space) : offset_(offset), space_(space) { SetSize(size); }

void UiHitBox::SetSize(Vector2 size) {
    // Negated so that NaN, which fails each comparison, is rejected too; zero is accepted.
    if (!(size.x >= 0.f && size.y >= 0.f && std::isfinite(size.x) && std::isfinite(size.y))) {
        Log::Warn("hit box: size ({}, {}) is not a size; ignored", size.x, size.y);
        return;
    }
    size_ = size;
}

bool UiHitBox::Contains(Vector2 point) const {
    const Transform& t = *transform();
    const Vector3 scale = t.lossyScale();
    // The absolute scale keeps a mirrored object tappable: size 2 at scale -1.5 gives 1.5.
    const float halfW = size_.x * std::fabs(scale.x) * 0.5f;
    const float halfH = size_.y * std::fabs(scale.y) * 0.5f;
    if (halfW <= 0.f || halfH <= 0.f) return false;
    const Vector2 centre = t.TransformPoint(offset_);
    // Into the box's own axes.
    const float rad = -t.rotation() * Mathf::Deg2Rad;
    // The negative angle undoes the turn: with the box at 90 degrees, a point 1 above the centre
    // becomes (1, 0).
    const float c = std::cos(rad), s = std::sin(rad);
    const Vector2 d = point - centre;
    const float x = d.x * c - d.y * s, y = d.x * s + d.y * c;
    return std::fabs(x) <= halfW && std::fabs(y) <= halfH;
}

int UiHitBox::sortingOrder() const {
    std::optional<int> highest;
    for (const auto& c : gameObject()->components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (const auto* d = dynamic_cast<const Drawable*>(c.get()))
            if (!highest || d->sortingOrder() > *highest) highest = d->sortingOrder();
    }
    return highest.value_or(sortingOrder_);
}

void UiHitBox::Awake() { UiEventSystem::Ensure(); }

} // namespace engine
