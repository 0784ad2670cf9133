#pragma once
// The play scene of the campaign, the boss stages and "Black Hole": the hero on the ground of the
// stage, its on-screen controls and displays, and the camera that follows it.
namespace content {

// Names of the buttons' layers that the charge gun's confirmation pick looks on.
inline constexpr const char* kAttackLayer = "BtnAtk";
inline constexpr const char* kGunLayer = "BtnGun";

void BuildGamePlayScene();

// Starts a run on a stage index (0 to 176) through its loading screen; false (logged) for any other.
bool StartStage(int stage);

} // namespace content
