#pragma once
// The arena fighter as its attack rows see it: scans against the other side, lunges, the combo and the
// charge on this copy; shots through the fighter's shot maker.
#include "hero/FighterHitActions.h"

class PlayerArena;

class PlayerArenaHitActions : public FighterHitActions<PlayerArena> {
  public:
    explicit PlayerArenaHitActions(PlayerArena& fighter) : FighterHitActions(fighter) {}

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
