/*
 * Restacks the active child rows on every LateUpdate, in child order, from y 0 downwards.
 */
#include "content/scenes/KillFeedStack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace content {

void KillFeedStack::LateUpdate() {
    int row = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        // A hidden row takes no slot: with the second of three off, the third sits at -28.
        if (!child->gameObject().activeSelf()) continue;
        child->SetLocalPosition({0.f, -rowHeight * static_cast<float>(row++), 0.f});
    }
}

} // namespace content
