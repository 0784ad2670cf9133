#pragma once
// The pieces both defense fields are built from: a picture of the defense sprites placed in the world, a bare
// point under a parent at a world position, and an interface anchor at a position of its parent.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"

#include <string>

namespace content {

engine::GameObject* WorldPicture(const std::string& name, const std::string& sprite, engine::Vector3 at,
                                 engine::Vector2 size, int order, engine::Transform* parent = nullptr);
engine::GameObject* Point(const std::string& name, engine::GameObject& parent, engine::Vector3 at);
engine::GameObject* UiItem(const std::string& name, engine::Vector2 at, engine::Transform* parent);

} // namespace content
