#pragma once
// "GamePlayArena": the arena's sky and ground, its two base zones, the match controller with its clock, pots and
// hold texts, the local fighter's controls (the campaign's joystick, jump, skill, attack and gun buttons, with the
// weapon, zodiac, emote and leave buttons) and its health, ammunition and respawn displays, the kill feed, the
// connection to a room of four, and the network templates the match makes (the capture point, the weapon boxes
// and the fighter).
namespace content {

inline constexpr const char* kArenaVersion = "arena_1.0";

void RegisterArenaTemplates();
void BuildArenaScene();

} // namespace content
