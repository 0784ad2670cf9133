#pragma once
// "GamePlayArena": the arena's ground, its two base zones, the match controller with its clock, pots and hold
// texts, the connection to a room of four, and the network templates the match makes (the capture point, the
// weapon boxes and the fighter).
namespace content {

inline constexpr const char* kArenaVersion = "arena_1.0";

void RegisterArenaTemplates();
void BuildArenaScene();

} // namespace content
