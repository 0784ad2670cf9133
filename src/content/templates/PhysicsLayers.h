#pragma once
// The game's physics layers by their fixed numbers. The scenes, the templates and the casts of the game find
// them by name; the numbers are the ones the game was designed with, whatever registers first.
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <string_view>

namespace content {

// Dead enemies' parts: they fall on the ground and touch nothing else.
inline constexpr const char* kRagdollLayer = "Ragdoll";

// Enemies' shots: they fly through enemies and through one another.
inline constexpr const char* kEnemyShotLayer = "EnemyShot";

inline constexpr std::array<engine::LayerName, 9> kPhysicsLayers{{
    {8, "Platform"},
    {9, "Enemy"},
    {10, kRagdollLayer},
    {11, "Loot"},
    {12, "Cartouche"},
    {13, "BtnAtk"},
    {14, "BtnGun"},
    {15, "Player"}, // the arena fighters' hit scans
    {16, kEnemyShotLayer},
}};

// The layer of that name in kPhysicsLayers, naming this thread's layers from the table (checked by
// LayerMask::NameLayers) when they are not named so yet; the default layer 0 (logged) for a name the table lacks.
int PhysicsLayer(std::string_view name);

} // namespace content
