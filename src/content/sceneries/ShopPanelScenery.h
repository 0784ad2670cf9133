#pragma once
// The equipment shop inside the menu's shop panel: the tab row, the weapon, gun and skin lists, the pet and potion
// page, the posed heroes and the pet figures, the loadout summary; and the templates it makes at run time (the
// upgrade dialog, its effect, the demo shots). Positions are in the menu's units.
#include "platform/core/GameObject.h"

#include <nlohmann/json.hpp>

class SelectMapController;

namespace content {

inline constexpr const char* kShopSprites = "ShopItems";

void RegisterShopSprites();
void RegisterShopTemplates();
// Fills PANEL (the menu root's `Shop`) with the shop.
void BuildShopPanel(SelectMapController& map, engine::GameObject& panel);

// The loadout summary as shown while the shop panel is open, or null.
nlohmann::json LoadoutReport();

} // namespace content
