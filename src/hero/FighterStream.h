#pragma once
// The figures both online fighters' state streams open with, in their order: the loadout, the attack request and
// the run, the counters, the stats and the health. The flags that follow differ between the two.
#include "platform/net/NetValue.h"

template <class Fighter> void PutFighterFigures(engine::net::NetArgs& out, const Fighter& f) {
    out.insert(out.end(), {f.idGun, f.idWp, f.isAttack, f.Run, f.countSkill, f.countBullet, f.damagePlayer,
                           f.damageSkin, f.damagePlayerGun, f.damagePlayerWp, f.percentDmg, f.maxEff, f.maxBulletGun,
                           f.HealthMaxPlayer, f.healthSkin, f.currentHealth, f.percentHp, f.distance});
}
