#pragma once
// The talent window in the menu root's talent panel (the three trees, the reset, the four zodiac signs) and the
// dialogs it makes at run time: the talent upgrade popup and the reset confirmation. In the menu's units.
#include "platform/core/GameObject.h"

class SelectMapController;

namespace content {

inline constexpr const char* kTalentSprites = "SkillTree";

void RegisterTalentSprites();
void RegisterTalentTemplates();
// Fills PANEL with the talent window, wired to the menu root MAP.
void AddTalentWindow(SelectMapController& map, engine::GameObject& panel);

} // namespace content
