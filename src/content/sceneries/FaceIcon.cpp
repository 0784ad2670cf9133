/*
 * Splits a button's face into a plain background, an icon at the left and a caption on the right.
 * IconBesideCaption does the layout once, and the FaceIcon it adds then copies the parent's sprite
 * name whenever that changes.
 */
#include "content/sceneries/FaceIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"

namespace content {

void FaceIcon::LateUpdate() {
    const engine::Transform* parent = transform()->parent();
    const auto* face = parent ? parent->gameObject().GetComponent<engine::Sprite>() : nullptr;
    auto* icon = GetComponent<engine::Sprite>();
    // The names are compared first, so SetSprite runs just on a change. A missing parent, face or
    // icon sprite leaves everything as it is.
    if (face && icon && icon->spriteName() != face->spriteName()) icon->SetSprite(face->spriteName());
}

void IconBesideCaption(engine::GameObject& button) {
    auto* face = button.GetComponent<engine::Sprite>();
    if (!face) return;
    face->SetPlain(true);
    const float h = face->size().y, w = face->size().x;
    engine::GameObject* icon = engine::GameObject::Create("Icon", &button.transform());
    icon->transform().SetLocalPosition(engine::Vector2{-w / 2.f + h / 2.f, 0.f});
    // A clipped sprite showing all of itself draws no name label.
    auto* picture =
        icon->AddComponent<engine::ClippedSprite>(face->collection(), face->spriteName(), engine::Vector2{h, h} * 0.8f);
    picture->SetDrawSpace(face->drawSpace());
    picture->SetSortingOrder(face->sortingOrder() + 1);
    icon->AddComponent<FaceIcon>();
    if (auto* caption = button.GetComponentInChildren<engine::TextMesh>()) {
        caption->transform()->SetLocalPosition(engine::Vector2{h / 2.f, 0.f});
        // The box is what the icon's square leaves, less a gap of 0.08 h. A 220 by 70 face gives a
        // caption box of 144.4 by 63 centred at x 35, beside a 56 wide icon centred at -75.
        caption->SetBox({w - h - 0.04f * h / 0.5f, h * 0.9f});
    }
}

} // namespace content
