/*
 * Builds interface objects in layers. UiPicture makes the object and its sprite; UiPanel and
 * UiButton start from that and add the paint and the input handling. MakeIconButton holds the
 * click wiring apart, so an object that already exists can be made a button too.
 */
#include "content/UiPieces.h"

#include "content/DialogStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"
#include "shell/ButtonShortcut.h"

namespace content {

engine::GameObject* UiPicture(const std::string& collection, const std::string& name, const std::string& sprite,
                              engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    AddUiPicture(*go, collection, sprite, size, order);
    return go;
}

engine::GameObject* UiPanel(const std::string& collection, const std::string& name, const std::string& sprite,
                            engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent) {
    engine::GameObject* go = UiPicture(collection, name, sprite, at, size, order, parent);
    // UiPicture has just added the sprite, so the result is used without a null check.
    style::Paint(*go->GetComponent<engine::Sprite>(), style::Piece::Panel);
    // The hit box has the picture's own size, so the area that takes taps matches what is drawn.
    go->AddComponent<engine::UiHitBox>(size);
    return go;
}

engine::GameObject* UiButton(const std::string& collection, const std::string& name, const std::string& sprite,
                             engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent,
                             std::function<void()> onClick, const engine::Component* owner,
                             std::initializer_list<engine::KeyCode> keys) {
    engine::GameObject* go = UiPicture(collection, name, sprite, at, size, order, parent);
    style::Paint(*go->GetComponent<engine::Sprite>(), style::Piece::Button);
    MakeIconButton(*go, size, std::move(onClick), owner, keys);
    return go;
}

engine::Button* MakeIconButton(engine::GameObject& go, engine::Vector2 size, std::function<void()> onClick,
                               const engine::Component* owner, std::initializer_list<engine::KeyCode> keys) {
    go.AddComponent<engine::UiHitBox>(size);
    auto* button = go.AddComponent<engine::Button>();
    // The owner goes along with the handler, as its lifetime limits that of the click.
    button->AddOnClick(std::move(onClick), owner);
    // Without keys no shortcut component is added, and the button answers to taps alone.
    if (keys.size() > 0) go.AddComponent<ButtonShortcut>(keys);
    return button;
}

} // namespace content
