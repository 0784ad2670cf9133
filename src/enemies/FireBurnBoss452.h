#pragma once
// Burning ground where a fire bomb landed: for 8 s it sets a hero standing within reach of it on fire,
// checking once a second.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class FireBurnBoss452 : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 8.f;
    static constexpr float kReach = 1.1f;
    static constexpr float kCheckEvery = 1.f;

    engine::WeakRef<engine::GameObject> _target;
    float curTime = 0.f;

    void Start() override;
    void Update() override;
};
