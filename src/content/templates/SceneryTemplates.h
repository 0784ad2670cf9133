#pragma once
// The scenery of the play scenes: eight sceneries for the sixteen planets, each a background "BG/<n>" and a
// ground "Platform/<n>" (solid, tagged "Platform", on the "Platform" layer); the arena's and defense's
// "Arena/BG/<n>" and "Arena/Platform/<n>".
namespace content {

inline constexpr const char* kScenerySprites = "Scenery";
// The top of every ground, where the hero and the enemies stand.
inline constexpr float kGroundTop = -2.15f;

// Registers what is not registered yet.
void RegisterSceneryTemplates();

} // namespace content
