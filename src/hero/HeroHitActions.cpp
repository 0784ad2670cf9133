#include "hero/HeroHitActions.h"

#include "hero/CameraFollow.h"
#include "hero/HeroCombat.h"
#include "hero/HeroHitScans.h"
#include "hero/PlayerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The hero's gravity outside a hanging jump attack, and the push of a dive to the ground.
constexpr float kGravity = 2.f;
constexpr engine::Vector2 kDiveForce{0.f, -200.f};

} // namespace

int HeroHitActions::WeaponDamage() const { return hero_.damagePlayerWp; }
int HeroHitActions::GunDamage() const { return hero_.damagePlayerGun; }
bool HeroHitActions::FreeShots() const { return hero_.isPower; }
bool HeroHitActions::ChargeHeld() const { return hero_.isFocus; }
int& HeroHitActions::SkillCounter() { return hero_.countSkill; }
int& HeroHitActions::BeamCounter() { return hero_.count; }
int& HeroHitActions::Bullets() { return hero_.countBullet; }
float& HeroHitActions::ChargeTime() { return hero_.crrTime; }

float HeroHitActions::TakeReleasedCharge() {
    const float charge = hero_.crrTimeReleased > 0.f ? hero_.crrTimeReleased : hero_.crrTime;
    hero_.crrTimeReleased = 0.f;
    return charge;
}

void HeroHitActions::PlaySound(const std::string& effect) { HeroCombat::PlaySound(effect); }

void HeroHitActions::DayPlayer(float forceDay) { hero_.DayPlayer(forceDay); }

void HeroHitActions::ShakeCamera() {
    if (CameraFollow* camera = hero_.CMR.get()) camera->ShakeCamera();
}

void HeroHitActions::HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) {
    HeroHitScans::HitEnemyBefore(hero_, distanceCanAttack, way, damage, isSkill);
}

void HeroHitActions::HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) {
    HeroHitScans::HitEnemyAfter(hero_, distanceCanAttack, way, damage, isSkill);
}

void HeroHitActions::DayEnemy(float distanceDay, int type) { HeroHitScans::DayEnemy(hero_, distanceDay, type); }

void HeroHitActions::ContinueCombo() {
    hero_.chuyen = true;
    ++hero_.numberAttack;
}

void HeroHitActions::Dive() {
    hero_.isJumping = false;
    if (engine::Rigidbody2D* body = hero_.rigi.get()) {
        body->SetGravityScale(kGravity);
        body->AddForce(kDiveForce);
    }
}

void HeroHitActions::WeaponSkill(WeaponSkillKind kind, int /*damage*/) {
    // Each object reads the weapon damage itself, at the moment it is made.
    switch (kind) {
    case WeaponSkillKind::ShieldSpecial:
        hero_.ShowShieldSpecial();
        break;
    case WeaponSkillKind::Skill2Scythe:
        hero_.ShowSkill2Scythe();
        break;
    case WeaponSkillKind::SoulLsword:
        hero_.ShowSoulLsword();
        break;
    case WeaponSkillKind::LongSword:
        hero_.ShowLsword();
        break;
    case WeaponSkillKind::Skill2Whip:
        hero_.ThrowWhipBlades();
        break;
    case WeaponSkillKind::Skill2WhipReturn:
        hero_.RecallWhipBlades();
        break;
    case WeaponSkillKind::Skill3Whip:
        hero_.ShowSkill3Whip();
        break;
    case WeaponSkillKind::ShowSkill2Double:
        hero_.StartCoroutine(hero_.ShowSkill2Double());
        break;
    case WeaponSkillKind::ShowSkill3Xoay:
        hero_.ShowSkill3Xoay();
        break;
    case WeaponSkillKind::ShowSkill3Cloud:
        hero_.StartCoroutine(hero_.ShowSkill3Cloud());
        break;
    case WeaponSkillKind::ShowSkill1SwordAndShield:
        hero_.StartCoroutine(hero_.ShowSkill1SwordAndShield());
        break;
    case WeaponSkillKind::ShowSkill2Chuy:
        hero_.ShowSkill2Chuy();
        break;
    case WeaponSkillKind::BladeStep:
        hero_.BladeStep();
        break;
    }
}

void HeroHitActions::ShowBulletPistol(engine::Vector2 pos, bool sound) {
    hero_.ShowBulletPistol({pos.x, pos.y, 0.f}, sound ? 1 : 0);
}
void HeroHitActions::ShowBulletShotGun() { hero_.ShowBulletShotGun(); }
void HeroHitActions::ShowbulletLaze(engine::Vector2 pos) { hero_.ShowbulletLaze({pos.x, pos.y, 0.f}); }
void HeroHitActions::ShowBulletQL(int type, int hs) { hero_.ShowBulletQL(type, hs); }
void HeroHitActions::ShowBulletMusic() { hero_.ShowBulletMusic(); }
void HeroHitActions::ShowBulletMusic2() { hero_.ShowBulletMusic2(); }
void HeroHitActions::ShowBulletElectric() { hero_.ShowBulletElectric(); }
void HeroHitActions::HitEnemyGun(float distanceCanAttack, int damage) { hero_.HitEnemyGun(distanceCanAttack, damage); }
void HeroHitActions::Gun6() { hero_.Gun6(); }
void HeroHitActions::ShowBulletHammer() { hero_.ShowBulletHammer(); }

void HeroHitActions::DestroyChargeEffect() {
    if (engine::GameObject* charge = hero_.effQL.get()) engine::Destroy(charge);
    hero_.effQL.reset();
}
