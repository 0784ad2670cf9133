#pragma once
// The templates of single-player defense: the wave banner "Wave", the lose window
// "UIGamePlay/SystemLoseGameDefense", and the towers' shots by kind (plain, explosive, pushing).
#include "platform/core/GameObject.h"

#include <string>

namespace content {

inline constexpr const char* kDefenseSprites = "Defense";
inline constexpr const char* kWaveBannerTemplate = "Wave";
inline constexpr const char* kDefenseLoseTemplate = "UIGamePlay/SystemLoseGameDefense";
// The banner is laid out in units of this many interface pixels, so that its rise reads as on a phone.
inline constexpr float kBannerUnit = 100.f;

// "Defense/Shot/<kind>": 0 plain, 1 explosive, 2 pushing.
std::string DefenseShotTemplate(int kind);
// The body, trigger and look of a tower's shot of KIND, which every field's shot has.
void AddTowerShotBody(engine::GameObject& go, int kind);

// Registers what is not registered yet.
void RegisterDefenseTemplates();

} // namespace content
