/*
 * Each frame picks the pad's look from the tower's own active flag, and sets the sprite only on a
 * difference.
 */
#include "content/sceneries/SlotMarker.h"

#include "platform/ui/Sprite.h"

namespace content {

void SlotMarker::LateUpdate() {
    auto* sprite = GetComponent<engine::Sprite>();
    if (!sprite || !tower) return;
    const char* look = tower->activeSelf() ? "slot_open" : "slot_locked";
    if (sprite->spriteName() != look) sprite->SetSprite(look);
}

} // namespace content
