#pragma once
// The co-op fighter as the weapon hit table's fighter: the hero's actions, except that the scans are the co-op
// fighter's own, the shots and thrown skill objects go through its shots, and the camera and the blade's summoned
// swords belong to the client that owns the fighter.
#include "hero/HeroHitActions.h"

class CoopShots;
class PlayerPUN;

class PlayerPUNHitActions : public HeroHitActions {
  public:
    explicit PlayerPUNHitActions(PlayerPUN& fighter);

    void ShakeCamera() override;
    void HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) override;
    void HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) override;
    void WeaponSkill(WeaponSkillKind kind, int damage) override;

    void ShowBulletPistol(engine::Vector2 pos, bool sound) override;
    void ShowBulletShotGun() override;
    void ShowbulletLaze(engine::Vector2 pos) override;
    void ShowBulletQL(int type, int hs) override;
    void ShowBulletMusic() override;
    void ShowBulletMusic2() override;
    void ShowBulletElectric() override;
    void ShowBulletHammer() override;

  private:
    // The shots, or null (logged once) while the fighter has none.
    CoopShots* Shots();

    PlayerPUN& fighter_;
    bool missingLogged_ = false;
};
