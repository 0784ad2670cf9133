#pragma once
// The menu's missions, calendar and gift: their buttons on the map and the templates of their windows
// ("SelectMap/Mission", "SelectMap/DailyReward", "SelectMap/SystemGift"), in the menu's units.
#include <string>
#include <vector>

class SelectMapController;

namespace engine {
class Transform;
}

namespace content {

// The sprites these screens add to the map's collection.
std::vector<std::string> MissionSpriteNames();
void RegisterMissionTemplates();
// The missions button with its red dot, the calendar button and the gift button, in the map's side column.
void AddMissionButtons(SelectMapController& map, engine::Transform* column);

} // namespace content
