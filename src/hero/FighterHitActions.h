#pragma once
// What the hero and the arena fighter do alike for a row of the weapon hit table: the figures a row reads and
// changes are the fighter's fields of the same names, and the lunge, the trigger's release and the sounds are the
// fighter's own. The rest of the actions each fighter carries out its own way.
#include "hero/HeroCombat.h"
#include "hero/WeaponHitActions.h"

#include <string>

template <class Fighter> class FighterHitActions : public WeaponHitActions {
  public:
    explicit FighterHitActions(Fighter& fighter) : fighter_(fighter) {}

    int WeaponDamage() const override { return fighter_.damagePlayerWp; }
    int GunDamage() const override { return fighter_.damagePlayerGun; }
    bool FreeShots() const override { return fighter_.isPower; }
    bool ChargeHeld() const override { return fighter_.isFocus; }
    int& SkillCounter() override { return fighter_.countSkill; }
    int& BeamCounter() override { return fighter_.count; }
    int& Bullets() override { return fighter_.countBullet; }
    float& ChargeTime() override { return fighter_.crrTime; }

    void PlaySound(const std::string& effect) override { HeroCombat::PlaySound(effect); }
    void DayPlayer(float forceDay) override { fighter_.DayPlayer(forceDay); }
    void Gun6() override { fighter_.Gun6(); }

  protected:
    Fighter& fighter_;
};
