#pragma once
// What a co-op fighter copy asks of its shot and skill-object maker.
//
// Networked shots go as one call to all on the fighter's own network view, each with a fresh view id of the
// sending client's block; every client, the sender included, makes the object on its own copy of the fighter, from
// that copy's place, facing, bullets and damage (never the sender's). Each client whose copy raises the event
// sends, so a shot the two clients both play is made twice on each. The whip's blades alone are sent by the master
// only, once per throw, and stand where the master placed them. Local effects are made by each client on its own
// copy without a call. The maker keeps what it makes in the fighter's own fields (`music`, `electric`, the whip
// blades in `_sk2Whip`), so the hero's code ends the beams and removes the blades.
#include "platform/core/Vec.h"

class CoopShots {
  public:
    virtual ~CoopShots() = default;

    // Offsets are for a fighter facing right; SOUND 0 plays the gun's own sound, 1 fires silently. The receivers
    // of a gun bullet check and use the receiving copy's bullets.
    virtual void ShowBulletPistol(engine::Vector3 pos, int sound) = 0;
    // Seven pellets, each its own call; one bullet of this copy.
    virtual void ShowBulletShotGun() = 0;
    virtual void ShowbulletLaze(engine::Vector3 pos) = 0;
    // A charge-gun shot of type 0, 1 or 2 whose damage is hs × G ÷ 2; the caller counts the bullets.
    virtual void ShowBulletRM(int type, int hs) = 0;
    virtual void ShowBulletMusic() = 0;
    virtual void ShowBulletMusic2() = 0;
    virtual void ShowBulletElectric() = 0;
    virtual void ShowBulletHammer() = 0;
    virtual void ShowSkill3Xoay() = 0;
    virtual void ShowSkill2Chuy() = 0;
    // Waiting routines: one object every 0.05 s, the first after the first wait.
    virtual void ShowSkill2Double() = 0;
    virtual void ShowSkill3Cloud() = 0;
    virtual void ShowSkill1SwordAndShield() = 0;
    // The whip's eight blades (sent by the master client only) and their recall to POSBACK.
    virtual void ShowSkill2Whip() = 0;
    virtual void Skill2WhipReturn(engine::Vector3 posBack) = 0;
};
