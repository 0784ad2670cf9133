#include "content/scenes/FieldPieces.h"

#include "content/templates/DefenseTemplates.h"
#include "platform/ui/Sprite.h"

namespace content {

engine::GameObject* WorldPicture(const std::string& name, const std::string& sprite, engine::Vector3 at,
                                 engine::Vector2 size, int order, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->AddComponent<engine::Sprite>(kDefenseSprites, sprite, size)->SetSortingOrder(order);
    return go;
}

engine::GameObject* Point(const std::string& name, engine::GameObject& parent, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    go->transform().SetPosition(at);
    return go;
}

engine::GameObject* UiItem(const std::string& name, engine::Vector2 at, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    return go;
}

} // namespace content
