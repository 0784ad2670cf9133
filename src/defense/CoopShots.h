#pragma once
// What a co-op fighter copy asks of its shot and skill-object maker, and what the maker reads of that copy.
//
// Networked shots go as one call to all on the fighter's own network view, carrying a view id of the sending
// client's block; every client, the sender included, makes the object on its own copy of the fighter, from that
// copy's place, facing, bullets and damage (never the sender's). Each client whose copy raises the event sends,
// so a shot the two clients both play is made twice on each. The whip's blades alone are sent by the master only,
// once per throw, and stand where the master placed them. Local effects are made by each client on its own copy
// without a call.
//
// The maker is a component on the fighter's object ("DefenseMultiplayer/PlayerPUN" carries it and its shot
// templates); the fighter finds it with GetComponent<CoopShots>() and implements CoopShooter for it.
#include "platform/core/Vec.h"

// The fighter copy as its shots read it.
class CoopShooter {
  public:
    virtual ~CoopShooter() = default;

    virtual bool FacingRight() const = 0; // isright
    virtual int GunId() const = 0;        // idGun
    virtual int WeaponId() const = 0;     // idWp
    virtual int GunDamage() const = 0;    // damagePlayerGun
    virtual int WeaponDamage() const = 0; // damagePlayerWp
    virtual bool FreeShots() const = 0;   // isPower: a gun bullet, the shotgun and the laser use none
    virtual int& Bullets() = 0;           // countBullet
};

class CoopShots {
  public:
    static constexpr int kWhipBlades = 8;
    static constexpr int kDoubleBlades = 7;
    static constexpr int kSwordAndShieldBlades = 4;
    static constexpr int kMaxHs = 10;

    virtual ~CoopShots() = default;

    // A fresh view id of the local player's block, for the senders that are handed one.
    virtual int AllocateViewID() = 0;

    // Networked shots. POS is an offset for a copy facing right (mirrored by the receiver); sound 0 sounds.
    // The gun bullet's receiver checks and uses the receiving copy's bullets.
    virtual void ShowBulletPistol(engine::Vector3 pos, int sound, int viewID) = 0;
    // Seven pellets, each its own call and view id; one bullet of this copy.
    virtual void ShowBulletShotGun() = 0;
    // A charge-gun shot of type 0, 1 or 2 with damage hs × G ÷ 2; the caller counts the bullets.
    virtual void ShowBulletRM(int type, int hs, int viewID) = 0;
    virtual void ShowBulletMusic() = 0;
    virtual void ShowBulletHammer(int viewID) = 0;
    virtual void ShowSkill3Xoay() = 0;
    // Waiting routines: a call every 0.05 s (seven double blades, four swords), the first after the first wait.
    virtual void ShowSkill2Double() = 0;
    virtual void ShowSkill1SwordAndShield() = 0;
    // The whip's throw: on the master, the eight ShowSkill2Whip from this copy's place; elsewhere nothing.
    virtual void ThrowWhip() = 0;
    virtual void ShowSkill2Whip(engine::Vector3 pos, engine::Vector2 dir, float angle, int i, int viewID) = 0;
    // The recall, on each client for its copy: blades back to POSBACK one by one from slot 7, then all removed.
    virtual void Skill2WhipReturn(engine::Vector3 posBack) = 0;
    // Removes every blade still out.
    virtual void DestroyBullet() = 0;

    // Local effects.
    virtual void ShowbulletLaze(engine::Vector3 pos) = 0;
    virtual void ShowBulletMusic2() = 0;   // the guitar's beam, kept until EndMusic
    virtual void ShowBulletElectric() = 0; // the electric beam, kept until EndElectric
    virtual void EndMusic() = 0;           // stops the guitar's beam and removes it after 2 s
    virtual void EndElectric() = 0;        // removes the electric beam after 0.2 s
    virtual void ShowSkill2Chuy() = 0;
    virtual void ShowSkill3Cloud() = 0;
    // Skill objects each client makes for its copy: the shield wall (no arena team), the scythe's zones (damage
    // D ÷ 2, a child of the fighter for 10 s), the whip's two swords (damage 2D).
    virtual void ShowShieldSpecial() = 0;
    virtual void ShowSkill2Scythe() = 0;
    virtual void ShowSkill3Whip() = 0;
};
