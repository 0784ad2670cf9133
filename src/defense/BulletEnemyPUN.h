#pragma once
// The co-op enemies' shots: each client's copy of an enemy makes its own copy of each shot from its own shot
// template, with the enemy's damage and, for most kinds, the enemy as `_tar`. A copy acts on its own client, on
// that client's copies of the fighters and the castle: a fighter hit lands on every client whose copy touches, a
// castle hit counts on the master's alone (the castle itself decides). The single-player shot's rules, except that
// 30 is no blade (it lives 0.7 s and touches nothing), 21 is a plain shot and the fire shot bursts on the castle.
#include "combat/BulletController.h"

class BulletEnemyPUN : public BulletController {
  protected:
    float LifetimeOfType() const override { return type == kWhipBlade ? Lifetime(0) : Lifetime(type); }
    bool IsBlade() const override { return false; }
    bool IsWaterBomb() const override { return false; }
    bool FireOnCastle() const override { return true; }
};
