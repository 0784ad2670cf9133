#pragma once
// A fighter with the special button: the hero in the campaign and the arena fighters. ZodiacPowers carries the
// powers out on it; the fighter only says where the state they read and change lives, and how its skeletons
// take their attack speeds. The bubble and the assassin pet end the power they carry through it too.
// ZodiacFields<F> answers the state from F's fields, which every such fighter names alike.
#include "platform/core/WeakRef.h"

#include <span>

namespace engine {
class Behaviour;
class GameObject;
} // namespace engine

class ZodiacOwner {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    virtual ~ZodiacOwner() = default;

    // The behaviour that runs the powers' timers, where their effects appear.
    virtual engine::Behaviour& PowerHost() = 0;
    // State the powers read.
    virtual float FullHealth() const = 0; // currentHealth: the bubble takes its share of it
    virtual int WeaponDamage() const = 0; // damagePlayerWp: the assassin takes its share of it
    virtual float PowerTime() const = 0;  // timeS: how long Lion and Power last
    virtual bool UnderStatus() const = 0; // slowed or stunned: the status holds the skeletons' speed
    virtual std::span<const Object> SkillButtons() const = 0; // allSkill
    virtual float CurrentAttackSpeed(bool gun) const = 0;     // crrAtkSpeedWp, crrAtkSpeedGun
    // State the powers change.
    virtual float& AttackSpeed(bool gun) = 0; // atkSpeedWp, atkSpeedGun
    virtual bool& FreeShots() = 0;            // isPower
    virtual bool& ShieldUp() = 0;             // isShield
    virtual float& ShieldHealth() = 0;        // healthShield
    virtual Object& Bubble() = 0;             // _shield
    virtual Object& Aura() = 0;               // zodiaceff
    // Puts AttackSpeed on the melee and gun skeletons.
    virtual void SetCrrAttackSpeedafterEff() = 0;
};

template <class Fighter> class ZodiacFields : public ZodiacOwner {
  public:
    engine::Behaviour& PowerHost() override { return Self(); }
    float FullHealth() const override { return Self().currentHealth; }
    int WeaponDamage() const override { return Self().damagePlayerWp; }
    float PowerTime() const override { return Self().timeS; }
    bool UnderStatus() const override { return Self().isSlow || Self().isSock; }
    std::span<const Object> SkillButtons() const override { return Self().allSkill; }
    float CurrentAttackSpeed(bool gun) const override { return gun ? Self().crrAtkSpeedGun : Self().crrAtkSpeedWp; }
    float& AttackSpeed(bool gun) override { return gun ? Self().atkSpeedGun : Self().atkSpeedWp; }
    bool& FreeShots() override { return Self().isPower; }
    bool& ShieldUp() override { return Self().isShield; }
    float& ShieldHealth() override { return Self().healthShield; }
    Object& Bubble() override { return Self()._shield; }
    Object& Aura() override { return Self().zodiaceff; }

  private:
    Fighter& Self() { return static_cast<Fighter&>(*this); }
    const Fighter& Self() const { return static_cast<const Fighter&>(*this); }
};
