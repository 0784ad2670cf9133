#pragma once
// What an arena fighter's attack events ask of its shot and skill-object maker: the owner's client creates the
// network objects, every copy plays the sounds. The fighter runs without one until a maker is set (its events
// still scan, lunge and count bullets); tests set a recorder.
#include "hero/WeaponHitActions.h"
#include "platform/core/Vec.h"

class ArenaShots {
  public:
    virtual ~ArenaShots() = default;
    virtual void CallBulletPistol(engine::Vector2 pos, bool silent) = 0;
    virtual void ShowBulletShotGun() = 0;
    virtual void ShowbulletLaze(engine::Vector2 pos) = 0;
    // A charge-gun shot of type 0, 1 or 2 whose damage is hs × G ÷ 2.
    virtual void ShowBulletRM(int type, int hs) = 0;
    virtual void ShowBulletMusic() = 0;
    virtual void ShowBulletMusic2() = 0;
    // The held trigger lets go: the beam this fighter made goes.
    virtual void EndMusic() {}
    virtual void WeaponSkill(WeaponSkillKind kind, int damage) = 0;
    // The heavy hammer's special: its shell, told once by the owner's copy.
    virtual void ShowBulletHammer() {}
};
