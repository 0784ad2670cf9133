#pragma once
// The scythe's second skill: two contact zones around the hero that hurt each enemy coming into them. The hero
// carries it and takes it away after its time. The zones' colliders come with the template switched off and are
// switched on when it starts, once they carry its damage, so no contact can come first.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

class Vacham;

class Skill2Scythe : public engine::Behaviour {
  public:
    int damage = 0;                           // creator
    engine::WeakRef<Vacham> vacham1, vacham2; // template

    void Start() override;
};
