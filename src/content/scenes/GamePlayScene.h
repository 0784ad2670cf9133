#pragma once
// The play scene of the campaign, the boss stages and "Black Hole": the hero on the ground of the
// stage, its on-screen controls and displays, and the camera that follows it.
class UIGamePlayController;

namespace content {

// Names of the buttons' layers that the charge gun's confirmation pick looks on.
inline constexpr const char* kAttackLayer = "BtnAtk";
inline constexpr const char* kGunLayer = "BtnGun";

void BuildGamePlayScene();
// What the play scenes of a single hero share: the hero with its controls, displays and camera, and the
// play-scene driver with its ground and scenery.
UIGamePlayController* BuildHeroAndDriver();

// The loading screen that leads to "GamePlay".
inline constexpr const char* kStageLoading = "LoadingGamePlay";

// Starts a run on a stage index (0 to 176): sets the stage and, unless it is already showing, opens
// the stage's loading screen at the end of the frame. False (logged) for any other index. A run
// started from the command line boots straight into kStageLoading and then calls this.
bool StartStage(int stage);

} // namespace content
