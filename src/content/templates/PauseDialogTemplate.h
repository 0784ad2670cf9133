#pragma once
// The pause dialog by resource path: SystemPause::kTemplate for the stage and defense scenes and
// SystemPause::kArenaTemplate for the arena, which offers no replay (a match cannot be played again alone).
// Both are interface items the driver makes under its centre anchor, over everything else of the play scene.
namespace content {

inline constexpr const char* kPauseSprites = "Pause";

// Registers what is not registered yet.
void RegisterPauseDialogTemplate();

} // namespace content
