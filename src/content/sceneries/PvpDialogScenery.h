#pragma once
// The arena's entry dialog of the map: a coin stake, a gem stake and a close button.
namespace engine {
class GameObject;
class Transform;
} // namespace engine
class SelectMapController;

namespace content {

engine::GameObject* AddPvpDialog(SelectMapController& map, engine::GameObject* enterName, engine::Transform* parent);

} // namespace content
