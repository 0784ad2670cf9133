/*
 * Routes what the weapon hit table asks of a co-op fighter to whoever must carry it out. Scans go
 * back to the fighter's own methods, and guns and most thrown skills go to its `CoopShots`,
 * fetched through `Shots()` at each use. A few skills fall through to the hero's actions, some of
 * them on the owned copy only. The object is a member of the fighter it refers to, so the two
 * share one lifetime.
 */
#include "defense/PlayerPUNHitActions.h"

#include "defense/CoopShots.h"
#include "defense/PlayerPUN.h"
#include "platform/core/Log.h"

// This runs while the fighter is still being constructed, so it may only keep the reference and
// must not call into the fighter.
PlayerPUNHitActions::PlayerPUNHitActions(PlayerPUN& fighter) : HeroHitActions(fighter), fighter_(fighter) {}

CoopShots* PlayerPUNHitActions::Shots() {
    // The shot maker is looked up on each call because the fighter's `Awake` creates it after this
    // object exists. The flag is never cleared, so a fighter that fires many times without one
    // logs a single error, and each caller skips its shot on null.
    if (!fighter_.shots && !missingLogged_) {
        missingLogged_ = true;
        engine::Log::Error("co-op fighter {}: no shot maker; its shots and thrown skills make nothing",
                           fighter_.ViewId());
    }
    return fighter_.shots.get();
}

void PlayerPUNHitActions::ShakeCamera() {
    // The other player's hits never shake this client's camera (that copy has none linked either).
    if (fighter_.IsMine()) HeroHitActions::ShakeCamera();
}

void PlayerPUNHitActions::HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) {
    fighter_.HitEnemyBefore(distanceCanAttack, way, damage, isSkill);
}

void PlayerPUNHitActions::HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) {
    fighter_.HitEnemyAfter(distanceCanAttack, way, damage, isSkill);
}

// Each case returns by itself and there is no default, so a kind added to the enum does nothing
// here until it gets a case.
void PlayerPUNHitActions::WeaponSkill(WeaponSkillKind kind, int damage) {
    switch (kind) {
    case WeaponSkillKind::SoulLsword:
    case WeaponSkillKind::LongSword:
        // The summoned swords are the owner's scene objects; the long sword sends its own blades.
        if (fighter_.IsMine()) HeroHitActions::WeaponSkill(kind, damage);
        return;
    case WeaponSkillKind::Skill2Whip:
        if (CoopShots* s = Shots()) s->ShowSkill2Whip();
        return;
    case WeaponSkillKind::Skill2WhipReturn:
        // The whip's return is given a point 1 unit above the fighter's origin, taken from this
        // copy's position at the moment of the event.
        if (CoopShots* s = Shots())
            s->Skill2WhipReturn(fighter_.transform()->position() + engine::Vector3{0.f, 1.f, 0.f});
        return;
    case WeaponSkillKind::ShowSkill2Double:
        if (CoopShots* s = Shots()) s->ShowSkill2Double();
        return;
    case WeaponSkillKind::ShowSkill3Xoay:
        if (CoopShots* s = Shots()) s->ShowSkill3Xoay();
        return;
    case WeaponSkillKind::ShowSkill3Cloud:
        if (CoopShots* s = Shots()) s->ShowSkill3Cloud();
        return;
    case WeaponSkillKind::ShowSkill1SwordAndShield:
        if (CoopShots* s = Shots()) s->ShowSkill1SwordAndShield();
        return;
    case WeaponSkillKind::ShowSkill2Chuy:
        if (CoopShots* s = Shots()) s->ShowSkill2Chuy();
        return;
    case WeaponSkillKind::ShieldSpecial:
    case WeaponSkillKind::Skill2Scythe:
    case WeaponSkillKind::Skill3Whip:
    case WeaponSkillKind::BladeStep:
        // Every client makes these on its own copy, as the hero does.
        HeroHitActions::WeaponSkill(kind, damage);
        return;
    }
}

void PlayerPUNHitActions::ShowBulletPistol(engine::Vector2 pos, bool sound) {
    // The shot maker takes a 3D point and a number for the sound, so z is set to 0 and the flag
    // becomes 1 or 0.
    if (CoopShots* s = Shots()) s->ShowBulletPistol({pos.x, pos.y, 0.f}, sound ? 1 : 0);
}
void PlayerPUNHitActions::ShowBulletShotGun() {
    if (CoopShots* s = Shots()) s->ShowBulletShotGun();
}
void PlayerPUNHitActions::ShowbulletLaze(engine::Vector2 pos) {
    if (CoopShots* s = Shots()) s->ShowbulletLaze({pos.x, pos.y, 0.f});
}
void PlayerPUNHitActions::ShowBulletQL(int type, int hs) {
    // The two names differ, but the call and both of its arguments pass straight through.
    if (CoopShots* s = Shots()) s->ShowBulletRM(type, hs);
}
void PlayerPUNHitActions::ShowBulletMusic() {
    if (CoopShots* s = Shots()) s->ShowBulletMusic();
}
void PlayerPUNHitActions::ShowBulletMusic2() {
    if (CoopShots* s = Shots()) s->ShowBulletMusic2();
}
void PlayerPUNHitActions::ShowBulletElectric() {
    if (CoopShots* s = Shots()) s->ShowBulletElectric();
}
void PlayerPUNHitActions::ShowBulletHammer() {
    if (CoopShots* s = Shots()) s->ShowBulletHammer();
}
