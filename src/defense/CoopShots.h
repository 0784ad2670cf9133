#pragma once
// The shots and thrown skill objects of a co-op fighter. The fighter's animation events call a sender on every
// client that plays them; each networked sender allocates a fresh view id of this client and sends its call to all
// on the fighter's view, and every client makes the object on its own copy of the fighter. The maker registers
// its receivers on the fighter's view when it is made.
#include "platform/core/Vec.h"

class CoopShots {
  public:
    virtual ~CoopShots() = default;

    // Offsets are for a fighter facing right; SOUND 0 plays the gun's own sound, 1 fires silently.
    virtual void ShowBulletPistol(engine::Vector3 pos, int sound) = 0;
    virtual void ShowBulletShotGun() = 0;
    virtual void ShowbulletLaze(engine::Vector3 pos) = 0;
    virtual void ShowBulletRM(int type, int hs) = 0;
    virtual void ShowBulletMusic() = 0;
    virtual void ShowBulletMusic2() = 0;
    virtual void ShowBulletElectric() = 0;
    virtual void ShowBulletHammer() = 0;
    virtual void ShowSkill3Xoay() = 0;
    virtual void ShowSkill2Chuy() = 0;
    virtual void ShowSkill2Double() = 0;
    virtual void ShowSkill3Cloud() = 0;
    virtual void ShowSkill1SwordAndShield() = 0;
    // The whip's eight blades (sent by the master client only) and their recall to POSBACK.
    virtual void ShowSkill2Whip() = 0;
    virtual void Skill2WhipReturn(engine::Vector3 posBack) = 0;
};
