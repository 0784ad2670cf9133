#pragma once
// The shots enemies fire and the blasts they make: "EnemyShot/<code>" for each enemy shot code 10 to 21 (a body
// without gravity, a small trigger and a sprite), the blasts "ExplodeBoss1", "ExplodeBoss7", "ExplodeBoss5",
// "ExplodeEnemy12", "ExplodeBoomWater" and the kamikaze's "Explode2Enemy12" (each with the reach of its type,
// gone after its flash), and the bursts "ExplodeEnemy10" (fire) and "ExplodeEnemy15" (slow), which only show.
#include <string>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kProjectileSprites = "Projectile";
// The column a code-20 shot plants; the boss arena's content registers it.
inline constexpr const char* kColumnTemplate = "Rocket";

// The shot that flies straight and hurts the hero it touches.
inline constexpr int kPlainShotCode = 10;

// The body, small trigger and sprite of an enemy shot of CODE, without its projectile.
void BuildEnemyShotBody(engine::GameObject& go, int code);

// Builds an enemy shot of CODE on GO: a body without gravity, a small trigger, its sprite and its projectile.
void BuildEnemyShot(engine::GameObject& go, int code);

// The template of an enemy shot code, "EnemyShot/" and the code.
std::string EnemyShotTemplate(int code);

// The shot templates an enemy kind fires as its `bullet` and `bullet2`; empty where the kind has none of its own
// (the flame boss's flame and the beam boss's beam are not shots).
struct EnemyShots {
    std::string bullet;
    std::string bullet2;
};
EnemyShots EnemyShotsOf(int kind);

// Registers what is not registered yet.
void RegisterProjectileTemplates();

} // namespace content
