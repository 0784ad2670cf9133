#pragma once
// The pieces both defense fields are built from: a picture of the defense sprites placed in the world, a bare
// point under a parent at a world position, an interface anchor at a position of its parent, a networked object,
// the castle's object and the point the diamonds fly to.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"

#include <string>

namespace engine {
class SkeletonAnimation;
} // namespace engine

namespace content {

engine::GameObject* WorldPicture(const std::string& name, const std::string& sprite, engine::Vector3 at,
                                 engine::Vector2 size, int order, engine::Transform* parent = nullptr);
engine::GameObject* Point(const std::string& name, engine::GameObject& parent, engine::Vector3 at);
engine::GameObject* UiItem(const std::string& name, engine::Vector2 at, engine::Transform* parent);
// GO with a network view of VIEWID.
engine::GameObject* Networked(engine::GameObject* go, int viewId);
// The castle's object "MyTower" standing at AT, found by its tag and the trigger of its body; its skeleton is
// returned. It draws as the picture of its look (lv1 to lv4). With a VIEWID it is networked.
engine::SkeletonAnimation* AddCastleObject(engine::Vector3 at, int viewId = 0);
// The point the diamonds fly to, beside the counter as the camera shows it; it rides with the camera.
void AddDiamondPoint();

} // namespace content
