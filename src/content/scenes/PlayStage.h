#pragma once
// The stage part of the "GamePlay" scene: the play-scene driver "UIGamePlay" with its anchors, head-up
// texts, zodiac and potion buttons and music, the joystick group, and the templates a run makes
// (enemies, scenery, pets).
class PlayerController;
class UIGamePlayController;

namespace content {

inline constexpr const char* kPlaySprites = "Play";

// Registers the templates of a run that are not registered yet.
void RegisterPlayTemplates();

// Adds the driver to the scene being built, linked both ways to HERO. The hero's joystick and buttons,
// if already built, join the driver's joystick group. Built inside the scene's construction, the driver
// wakes with the scene; built into a running world, it wakes at once, fully linked.
UIGamePlayController* BuildPlayStage(PlayerController& hero);

} // namespace content
