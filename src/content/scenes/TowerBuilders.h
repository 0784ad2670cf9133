#pragma once
// The six towers of a defense field, built alike in both: a builder puts TOWER on its objects, the single-player
// tower or its networked copy, which also gets a network view of its tower's id. The field decides the size of
// the guns' pictures and the shots they fire.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"

#include <string>

namespace content {

struct TowerField {
    engine::Vector2 picture;
    std::string (*shot)(int kind);
};

// The rapid gun's barrel turns on a still stand, which holds the point it looks out from and is what the castle
// shows and hides.
template <class Tower>
Tower* AddNormalGun(const TowerField& field, const std::string& name, engine::Vector3 at, bool right);
template <class Tower>
Tower* AddIceGun(const TowerField& field, const std::string& name, engine::Vector3 at, bool right);
template <class Tower> Tower* AddLazeGun(const TowerField& field, const std::string& name, engine::Vector3 at);
template <class Tower> Tower* AddLightingGun(const TowerField& field, const std::string& name, engine::Vector3 at);
template <class Tower> Tower* AddBuffaloDoor(const TowerField& field, const std::string& name, engine::Vector3 at);
template <class Tower>
Tower* AddCannonGun(const TowerField& field, const std::string& name, engine::Vector3 at, bool right);

} // namespace content
