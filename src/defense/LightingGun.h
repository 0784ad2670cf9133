#pragma once
// LightingGun (for lightning), the design's spelling; see docs/GLOSSARY.md.
// The lightning tower: every 5 s it strikes every live enemy within 8, whether or not the run has ended.
#include "defense/DefenseTower.h"

class LightingGun : public DefenseTower {
  public:
    static constexpr float kStrikeEvery = 5.f;

    int damage = 0;
    float distance = 0.f;
    float curTime = 0.f;

    static int DamageAt(int level) { return (level + level / 100) * 100000 + 100000; }
    static int LabelAt(int level) { return static_cast<int>(static_cast<float>(level) * 3.5f); }

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return LabelAt(level); }
    void Refresh() override;
    void SetDamageLevel() { Refresh(); }

    void Update() override;
};
