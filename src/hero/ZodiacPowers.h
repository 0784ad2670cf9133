#pragma once
// The zodiac powers the special button releases once the gauge is full: Lion (faster attacks, harder hits for a
// while), the shield bubble, the assassin pet and Power (shorter skill cooldowns and free shots for a while).
// One routine for every fighter that has the button; what spends the gauge stays with the fighter.
#include "hero/ZodiacOwner.h"
#include "platform/core/Routine.h"

class ZodiacPowers {
  public:
    static constexpr int kLion = 0, kShield = 1, kAssassin = 2, kPower = 3;

    ZodiacPowers() = delete;

    static bool IsSign(int sign) { return sign >= kLion && sign <= kPower; }
    // The sign's aura and power; no sign, nothing.
    static void Release(ZodiacOwner& fighter, int sign);
    // Back to the current attack speeds, put on unless a status holds the skeletons.
    static void SetCrrAttackSpeed(ZodiacOwner& fighter);
    // The bubble bursts with the health it was given, or, with no bubble left, the power ends here.
    static void EndShield(ZodiacOwner& fighter);
    static void OffZodiacEff(ZodiacOwner& fighter);

  private:
    static void ShowEffZodiac(ZodiacOwner& fighter, int sign);
    static void SetCrrAtkSpeedWhenLion(ZodiacOwner& fighter);
    static engine::Routine AfterLion(ZodiacOwner& fighter);
    static engine::Routine AfterPower(ZodiacOwner& fighter);
    static void ShowShield(ZodiacOwner& fighter);
    static void ShowAssassin(ZodiacOwner& fighter);
};
