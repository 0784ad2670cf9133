#pragma once
// The interface pieces scenes and dialogs are built from, in screen pixels around the centre: a picture
// (a sprite of a collection drawn in the interface's space), an object showing one, a dialog's panel and button
// made of one, and an icon button.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Sprite.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Button;
class Component;
} // namespace engine

namespace content {

// COLLECTION's SPRITE on GO, drawn in interface space at ORDER; T is engine::Sprite or a sprite made from it.
template <class T = engine::Sprite>
T* AddUiPicture(engine::GameObject& go, const std::string& collection, const std::string& sprite, engine::Vector2 size,
                int order) {
    T* picture = go.AddComponent<T>(collection, sprite, size);
    picture->SetDrawSpace(engine::DrawSpace::Ui);
    picture->SetSortingOrder(order);
    return picture;
}

// A new object NAME at AT under PARENT, showing the picture.
engine::GameObject* UiPicture(const std::string& collection, const std::string& name, const std::string& sprite,
                              engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent);
// The picture in a dialog panel's look, taking every tap on it, so nothing under it is pressed through it.
engine::GameObject* UiPanel(const std::string& collection, const std::string& name, const std::string& sprite,
                            engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent);
// The picture in a dialog button's look, made an icon button (see MakeIconButton).
engine::GameObject* UiButton(const std::string& collection, const std::string& name, const std::string& sprite,
                             engine::Vector2 at, engine::Vector2 size, int order, engine::Transform* parent,
                             std::function<void()> onClick, const engine::Component* owner,
                             std::initializer_list<engine::KeyCode> keys);

// GO takes the taps on SIZE around it and clicks ONCLICK, which goes quiet once OWNER is gone (none: never);
// KEYS click it from the keyboard.
engine::Button* MakeIconButton(engine::GameObject& go, engine::Vector2 size, std::function<void()> onClick,
                               const engine::Component* owner, std::initializer_list<engine::KeyCode> keys = {});

} // namespace content
