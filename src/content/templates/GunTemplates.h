#pragma once
// The hero's shots and what they show: the bullets (`bullet1`, the sniper's `bullet2`), the machine gun's
// cartridge, the laser `laze`, the charge gun's three shots, the guitar's note and hold, the electric beam, the
// hammer's shell "EffectGP/bulletHammer" and its blast "ExplodeHammer". Shots have the enemy shots' bodies: mass 1,
// no gravity, a small trigger circle; the cartridge falls and lands.
#include "platform/core/Vec.h"

class BulletController;
class PlayerController;

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kShotSprites = "HeroShot";
inline constexpr float kShotRadius = 0.15f;
inline constexpr const char* kBullet1 = "Gun/bullet1";
inline constexpr const char* kBullet2 = "Gun/bullet2";
inline constexpr const char* kCartouche = "Gun/cartouche";
inline constexpr const char* kLaze = "Gun/laze";
inline constexpr const char* kBulletQL[] = {"Gun/bulletQLlv1", "Gun/bulletQLlv2", "Gun/bulletQLlv3"};
inline constexpr const char* kBulletMusic1 = "Gun/bulletMusic1";
inline constexpr const char* kBulletMusic2 = "Gun/bulletMusic2";
inline constexpr const char* kBulletElectric = "Gun/bulletElectric";
inline constexpr const char* kHammerShell = "EffectGP/bulletHammer";
inline constexpr const char* kExplodeHammer = "ExplodeHammer";
// Sorting layers of the shots' trails and effects, over the fighters.
inline constexpr const char* kEffectLayer = "Effect";

// A shot's body without its projectile: a body without gravity that the shooter pushes once, a trigger circle and a
// look from kShotSprites.
void ShotBody(engine::GameObject& go, const char* sprite, engine::Vector2 size, float radius = kShotRadius);

// A shot: a body without gravity that the shooter pushes once, a trigger circle, a look from kShotSprites and the
// projectile of TYPE.
BulletController* Shot(engine::GameObject& go, int type, const char* sprite, engine::Vector2 size,
                       float radius = kShotRadius);

// Registers what is not registered yet and checks the effect skeletons (every fault logged).
void RegisterGunTemplates();

// Sets the hero's shot templates; a hero that has one keeps it.
void AddHeroGuns(PlayerController& hero);

} // namespace content
