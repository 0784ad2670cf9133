#pragma once
// What the bosses with classes of their own make: the column "Rocket" a seed of boss 41 grows into, the
// egg "Boss/Egg" of boss 43, the fire bomb "Boss/FireBomb" and burning ground "Boss/FireBurn" of the
// second twin, and the rain shot "Boss/Rain" of boss 46; and the second twin's own template "Enemy/452".
namespace content {

inline constexpr const char* kEggTemplate = "Boss/Egg";
inline constexpr const char* kFireBombTemplate = "Boss/FireBomb";
inline constexpr const char* kFireBurnTemplate = "Boss/FireBurn";
inline constexpr const char* kRainTemplate = "Boss/Rain";
inline constexpr const char* kColumnSkeleton = "enemy/column";
inline constexpr const char* kEggSkeleton = "enemy/egg";

// Registers what is not registered yet.
void RegisterBossTemplates();

} // namespace content
