/*
 * Passes the hit actions asked of an arena fighter on to that fighter or to its shots. Scans,
 * combo steps, the dive and the released charge go back to the fighter itself. Projectiles and
 * weapon skills go to `shots`, and are dropped while it is null. Some actions have empty bodies,
 * so asking for them here has no effect.
 */
#include "arena/PlayerArenaHitActions.h"

#include "arena/ArenaShots.h"
#include "arena/PlayerArena.h"

float PlayerArenaHitActions::TakeReleasedCharge() { return fighter_.TakeReleasedCharge(); }

// The arena scene has no follow camera to shake.
void PlayerArenaHitActions::ShakeCamera() {}

// The unnamed arguments are ignored: only reach and damage count in an arena scan.
void PlayerArenaHitActions::HitEnemyBefore(float distanceCanAttack, int, int damage, bool) {
    fighter_.HitEnemyBefore(distanceCanAttack, damage);
}
void PlayerArenaHitActions::HitEnemyAfter(float distanceCanAttack, int, int damage, bool) {
    fighter_.HitEnemyAfter(distanceCanAttack, damage);
}
// The arena spawns no enemies to pull.
void PlayerArenaHitActions::DayEnemy(float, int) {}

void PlayerArenaHitActions::ContinueCombo() { fighter_.ContinueCombo(); }

void PlayerArenaHitActions::Dive() { fighter_.Dive(); }

// `shots` starts out null, so each call that uses it checks it first.
void PlayerArenaHitActions::WeaponSkill(WeaponSkillKind kind, int damage) {
    if (fighter_.shots) fighter_.shots->WeaponSkill(kind, damage);
}
void PlayerArenaHitActions::ShowBulletPistol(engine::Vector2 pos, bool sound) {
    if (fighter_.shots) fighter_.shots->CallBulletPistol(pos, sound);
}
void PlayerArenaHitActions::ShowBulletShotGun() {
    if (fighter_.shots) fighter_.shots->ShowBulletShotGun();
}
void PlayerArenaHitActions::ShowbulletLaze(engine::Vector2 pos) {
    if (fighter_.shots) fighter_.shots->ShowbulletLaze(pos);
}
void PlayerArenaHitActions::ShowBulletQL(int type, int hs) {
    if (fighter_.shots) fighter_.shots->ShowBulletRM(type, hs);
}
void PlayerArenaHitActions::ShowBulletMusic() {
    if (fighter_.shots) fighter_.shots->ShowBulletMusic();
}
void PlayerArenaHitActions::ShowBulletMusic2() {
    if (fighter_.shots) fighter_.shots->ShowBulletMusic2();
}
// No arena gun fires the electric beam; its row is the hero's only.
void PlayerArenaHitActions::ShowBulletElectric() {}
void PlayerArenaHitActions::ShowBulletHammer() {
    if (fighter_.shots) fighter_.shots->ShowBulletHammer();
}

// A gun's close hit is the same forward scan as a melee hit, with the same reach and damage rules.
void PlayerArenaHitActions::HitEnemyGun(float distanceCanAttack, int damage) {
    fighter_.HitEnemyBefore(distanceCanAttack, damage);
}

void PlayerArenaHitActions::DestroyChargeEffect() {}
