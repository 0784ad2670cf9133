#pragma once
// The rapid-fire tower: it looks straight ahead along its side for the first enemy within 6, turns its barrel to
// it and fires a plain shot more than every 0.2 s.
#include "defense/CastingTower.h"

class NormalGun : public CastingTower {
  public:
    static constexpr float kFireWithin = 6.f;
    static constexpr float kShotEvery = 0.2f;
    static constexpr float kShotForce = 500.f;
    static constexpr float kTurnRate = 20.f;

    static int DamageAt(int level);
    static int LabelAt(int level);
    static int ChargeAt(int level);
    // The barrel's angle toward an aim point, for a tower facing right or left.
    static float LookAtPos(engine::Vector2 from, engine::Vector2 aim);
    static float LookAtPos90(engine::Vector2 from, engine::Vector2 aim);

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return ChargeAt(level); }
    void Refresh() override;
    void SetDamageLevel() { Refresh(); }

    void Update() override;
    // Fires at the tower's target once its shot is due; the co-op twin has the master send it instead.
    virtual void attack();

  protected:
    void TurnTo(float degrees);
};
