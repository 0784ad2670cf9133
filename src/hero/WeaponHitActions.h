#pragma once
// chuyen (Vietnamese "chuyển") is the attack's chaining point, DayPlayer ("đẩy") the lunge; see docs/GLOSSARY.md.
// What a row of the weapon hit table may ask of the fighter whose animation fired the event. The
// hero implements it; tests implement it with a recorder. The dispatcher (WeaponHitTable::RunRow)
// reads the fighter's state through the accessors and does the arithmetic itself, so an
// implementation only carries out one plain action per call.
#include "platform/core/Vec.h"

#include <string>

// The skill objects and moves that a row starts; damage is handed over where the row fixes it.
enum class WeaponSkillKind {
    ShieldSpecial,            // sword and shield, skill 3: the shield wall "ShieldSpecial"
    Skill2Scythe,             // scythe, skill 2: the zone "EffectGP/Skill2Scythe" for 10 s (damage D/2)
    SoulLsword,               // blade, skill 2: the soul sword flies in; routine HideSoulLsword
    LongSword,                // blade, skill 3: the long sword's ChayStart (damage 3D/2); routine HideLsword
    Skill2Whip,               // whip, skill 2, first event: the eight blades "EffectGP/Skill2Whip" (damage 3D/2)
    Skill2WhipReturn,         // whip, skill 2, later events: routine Skill2WhipReturn to the hero + (0, 1, 0)
    Skill3Whip,               // whip, skill 3: two swords "EffectGP/Skill3Whip" (damage 2D), the first isRight
    ShowSkill2Double,         // double blades: routine
    ShowSkill3Xoay,           // spin
    ShowSkill3Cloud,          // cloud: routine
    ShowSkill1SwordAndShield, // sword and shield: routine
    ShowSkill2Chuy,           // mace
    BladeStep,                // blade's footstep: x + 3 ahead, clamped to [-12, 18]
};

class WeaponHitActions {
  public:
    virtual ~WeaponHitActions() = default;

    // State the rows read at the moment of the event.
    virtual int WeaponDamage() const = 0; // D, damagePlayerWp
    virtual int GunDamage() const = 0;    // G, damagePlayerGun
    virtual bool FreeShots() const = 0;   // isPower
    virtual bool ChargeHeld() const = 0;  // isFocus
    // State the rows change.
    virtual int& SkillCounter() = 0; // countSkill
    virtual int& BeamCounter() = 0;  // count
    virtual int& Bullets() = 0;      // countBullet
    virtual float& ChargeTime() = 0; // crrTime
    // The charge the gun was let go with, latched by the release (crrTime when none was latched); taking it
    // clears the latch.
    virtual float TakeReleasedCharge() = 0;

    // An AudioController effect named by its method ("SoundNunAtk").
    virtual void PlaySound(const std::string& effect) = 0;
    virtual void DayPlayer(float forceDay) = 0;
    virtual void ShakeCamera() = 0;
    virtual void HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) = 0;
    virtual void HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) = 0;
    virtual void DayEnemy(float distanceDay, int type) = 0;
    // "chuyen": chuyen = true, numberAttack + 1.
    virtual void ContinueCombo() = 0;
    // "down": isJumping = false, gravity scale 2, force (0, -200).
    virtual void Dive() = 0;
    virtual void WeaponSkill(WeaponSkillKind kind, int damage) = 0;

    // Gun shots; pos is an offset for a fighter facing right.
    virtual void ShowBulletPistol(engine::Vector2 pos, bool sound) = 0;
    virtual void ShowBulletShotGun() = 0;
    virtual void ShowbulletLaze(engine::Vector2 pos) = 0;
    virtual void ShowBulletQL(int type, int hs) = 0;
    virtual void ShowBulletMusic() = 0;
    virtual void ShowBulletMusic2() = 0;
    virtual void ShowBulletElectric() = 0;
    virtual void HitEnemyGun(float distanceCanAttack, int damage) = 0;
    virtual void Gun6() = 0;
    virtual void ShowBulletHammer() = 0;
    // Destroys effQL, the live charge effect, if there is one.
    virtual void DestroyChargeEffect() = 0;
};
