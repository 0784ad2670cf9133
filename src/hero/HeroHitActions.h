#pragma once
// The hero as the weapon hit table's fighter: each action of a row carried out on the hero's own fields
// and operations, the melee hits through the hit scans, the gun's shots and the skills' objects through the
// hero's.
#include "hero/FighterHitActions.h"

class PlayerController;

class HeroHitActions : public FighterHitActions<PlayerController> {
  public:
    explicit HeroHitActions(PlayerController& hero) : FighterHitActions(hero) {}

    float TakeReleasedCharge() override;

    void ShakeCamera() override;
    void HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) override;
    void HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) override;
    void DayEnemy(float distanceDay, int type) override;
    void ContinueCombo() override;
    void Dive() override;
    void WeaponSkill(WeaponSkillKind kind, int damage) override;

    void ShowBulletPistol(engine::Vector2 pos, bool sound) override;
    void ShowBulletShotGun() override;
    void ShowbulletLaze(engine::Vector2 pos) override;
    void ShowBulletQL(int type, int hs) override;
    void ShowBulletMusic() override;
    void ShowBulletMusic2() override;
    void ShowBulletElectric() override;
    void HitEnemyGun(float distanceCanAttack, int damage) override;
    void ShowBulletHammer() override;
    void DestroyChargeEffect() override;
};
