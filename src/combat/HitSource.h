#pragma once
// The attacker's side of a hit: what a target tells it back. The hero implements it; the target knows it through
// the hit it was dealt, or as the opponent it fights.
class HitSource {
  public:
    virtual ~HitSource() = default;

    // A reflecting target turns a part of a plain melee blow back on its attacker.
    virtual void ReturnDamage(int damage) = 0;
    // A hit that was no head shot, by an attacker whose talent opens the critical window.
    virtual void OpenCritWindow() = 0;
    // A direct hit counts towards the attacker's combo.
    virtual void CountCombo() = 0;
    // Where the attacker stands along x: the splash of a hit flies away from it.
    virtual float SourceX() const = 0;
};
