#pragma once
// What the co-op match uses of the local player's co-op fighter: the presses it forwards, the potion and the
// dress-up after the spawn. The co-op fighter implements it.
#include "platform/core/Vec.h"

class CoopFighter {
  public:
    virtual ~CoopFighter() = default;

    virtual void OnclickAttack() = 0;
    virtual void OnclickGun() = 0;
    virtual void Gun6() = 0;
    virtual void OnclickJump() = 0;
    virtual void OnclickSkill1() = 0;
    virtual void OnclickSkill2() = 0;
    virtual void OnclickSkill3() = 0;
    virtual void OnMoveJoy(engine::Vector2 direction) = 0;
    virtual void OnStopPlayer() = 0;
    virtual void OnclickBuffHealth() = 0;
    virtual void SetEquipment(int idSkin) = 0;
};
