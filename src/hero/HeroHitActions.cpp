/*
 * Carries out the actions of a weapon hit on the hero. Melee hits and pushes go to the static
 * scans in HeroHitScans with the hero as their first argument, while shots and skill objects go to
 * the hero's own methods. The state these actions read or change, such as the charge time, the
 * combo step and the charge effect, lives on the hero behind fighter_, and this class adds no
 * fields of its own.
 */
#include "hero/HeroHitActions.h"

#include "hero/CameraFollow.h"
#include "hero/HeroHitScans.h"
#include "hero/PlayerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The hero's gravity outside a hanging jump attack, and the push of a dive to the ground.
constexpr float kGravity = 2.f;
constexpr engine::Vector2 kDiveForce{0.f, -200.f};

} // namespace

// Prefers the hold time stored at release and falls back to the running crrTime when none is
// stored. The stored value is used up by the call: with crrTimeReleased 1.5 and crrTime 0, the
// first call gives 1.5 and a second gives 0.
float HeroHitActions::TakeReleasedCharge() {
    const float charge = fighter_.crrTimeReleased > 0.f ? fighter_.crrTimeReleased : fighter_.crrTime;
    fighter_.crrTimeReleased = 0.f;
    return charge;
}

void HeroHitActions::ShakeCamera() {
    if (CameraFollow* camera = fighter_.CMR.get()) camera->ShakeCamera();
}

void HeroHitActions::HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) {
    HeroHitScans::HitEnemyBefore(fighter_, distanceCanAttack, way, damage, isSkill);
}

void HeroHitActions::HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) {
    HeroHitScans::HitEnemyAfter(fighter_, distanceCanAttack, way, damage, isSkill);
}

void HeroHitActions::DayEnemy(float distanceDay, int type) { HeroHitScans::DayEnemy(fighter_, distanceDay, type); }

// Sets the flag and moves the step on together. The step is not wrapped or capped here, so its
// upper limit has to be kept elsewhere.
void HeroHitActions::ContinueCombo() {
    fighter_.chuyen = true;
    ++fighter_.numberAttack;
}

// The jump flag is cleared even when the hero has no body; only the physics part depends on one.
void HeroHitActions::Dive() {
    fighter_.isJumping = false;
    if (engine::Rigidbody2D* body = fighter_.rigi.get()) {
        // Ends the gravity of a hanging attack before the push, so the hero keeps falling under
        // normal gravity once the push is spent.
        body->SetGravityScale(kGravity);
        body->AddForce(kDiveForce);
    }
}

// The damage argument is ignored on purpose, hence its commented-out name. The switch has no
// default, so a new kind does nothing until it gets a case here.
void HeroHitActions::WeaponSkill(WeaponSkillKind kind, int /*damage*/) {
    // Each object reads the weapon damage itself, at the moment it is made.
    switch (kind) {
    case WeaponSkillKind::ShieldSpecial:
        fighter_.ShowShieldSpecial();
        break;
    case WeaponSkillKind::Skill2Scythe:
        fighter_.ShowSkill2Scythe();
        break;
    case WeaponSkillKind::SoulLsword:
        fighter_.ShowSoulLsword();
        break;
    case WeaponSkillKind::LongSword:
        fighter_.ShowLsword();
        break;
    case WeaponSkillKind::Skill2Whip:
        fighter_.ThrowWhipBlades();
        break;
    case WeaponSkillKind::Skill2WhipReturn:
        fighter_.RecallWhipBlades();
        break;
    case WeaponSkillKind::Skill3Whip:
        fighter_.ShowSkill3Whip();
        break;
    case WeaponSkillKind::ShowSkill2Double:
        // This skill, like the cloud and the sword and shield below, is a coroutine, so it is
        // handed to the hero's StartCoroutine instead of being called as a plain function.
        fighter_.StartCoroutine(fighter_.ShowSkill2Double());
        break;
    case WeaponSkillKind::ShowSkill3Xoay:
        fighter_.ShowSkill3Xoay();
        break;
    case WeaponSkillKind::ShowSkill3Cloud:
        fighter_.StartCoroutine(fighter_.ShowSkill3Cloud());
        break;
    case WeaponSkillKind::ShowSkill1SwordAndShield:
        fighter_.StartCoroutine(fighter_.ShowSkill1SwordAndShield());
        break;
    case WeaponSkillKind::ShowSkill2Chuy:
        fighter_.ShowSkill2Chuy();
        break;
    case WeaponSkillKind::BladeStep:
        fighter_.BladeStep();
        break;
    }
}

// The hero's method wants a 3D point and an int, so z is set to 0 and the sound flag becomes 1 or
// 0.
void HeroHitActions::ShowBulletPistol(engine::Vector2 pos, bool sound) {
    fighter_.ShowBulletPistol({pos.x, pos.y, 0.f}, sound ? 1 : 0);
}
void HeroHitActions::ShowBulletShotGun() { fighter_.ShowBulletShotGun(); }
void HeroHitActions::ShowbulletLaze(engine::Vector2 pos) { fighter_.ShowbulletLaze({pos.x, pos.y, 0.f}); }
void HeroHitActions::ShowBulletQL(int type, int hs) { fighter_.ShowBulletQL(type, hs); }
void HeroHitActions::ShowBulletMusic() { fighter_.ShowBulletMusic(); }
void HeroHitActions::ShowBulletMusic2() { fighter_.ShowBulletMusic2(); }
void HeroHitActions::ShowBulletElectric() { fighter_.ShowBulletElectric(); }
void HeroHitActions::HitEnemyGun(float distanceCanAttack, int damage) {
    fighter_.HitEnemyGun(distanceCanAttack, damage);
}
void HeroHitActions::ShowBulletHammer() { fighter_.ShowBulletHammer(); }

void HeroHitActions::DestroyChargeEffect() {
    if (engine::GameObject* charge = fighter_.effQL.get()) engine::Destroy(charge);
    // Dropping the reference makes a repeated call find nothing to destroy.
    fighter_.effQL.reset();
}
