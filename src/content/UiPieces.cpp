#include "content/UiPieces.h"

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

engine::Button* MakeIconButton(engine::GameObject& go, engine::Vector2 size, std::function<void()> onClick,
                               const engine::Component* owner, std::initializer_list<engine::KeyCode> keys) {
    go.AddComponent<engine::UiHitBox>(size);
    auto* button = go.AddComponent<engine::Button>();
    button->AddOnClick(std::move(onClick), owner);
    if (keys.size() > 0) go.AddComponent<ButtonShortcut>(keys);
    return button;
}

} // namespace content
