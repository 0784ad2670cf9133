#include "content/sceneries/FaceIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace content {

void FaceIcon::LateUpdate() {
    const engine::Transform* parent = transform()->parent();
    const auto* face = parent ? parent->gameObject().GetComponent<engine::Sprite>() : nullptr;
    auto* icon = GetComponent<engine::Sprite>();
    if (face && icon && icon->spriteName() != face->spriteName()) icon->SetSprite(face->spriteName());
}

} // namespace content
