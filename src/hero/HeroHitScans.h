#pragma once
// DayEnemy (Vietnamese "đẩy", push) pushes an enemy a hit reaches; see docs/GLOSSARY.md.
// The hero's melee hits: no physics contact, but a walk over the live enemies and the columns that hits
// every one whose horizontal distance is below the reach on one side of the hero, the side it faces (front)
// or the one behind it. Height is not looked at. The same shape of walk knocks or pulls the enemies in
// front. The enemy decides what a hit does to it; after a plain hit the hero rolls its weapon's status.
#include "platform/core/GameObject.h"

class PlayerController;
class MeleeTarget;

class HeroHitScans {
  public:
    HeroHitScans() = delete;

    static void HitEnemyBefore(PlayerController& hero, float distanceCanAttack, int way, int damage, bool isSkill);
    // Behind hits never carry the gun flag.
    static void HitEnemyAfter(PlayerController& hero, float distanceCanAttack, int way, int damage, bool isSkill);
    // Type 0 pulls the enemies in front to kDayPull ahead of the hero; any other type pushes them one unit away.
    static void DayEnemy(PlayerController& hero, float distanceDay, int type);
    static void CheckEffWhenAttack(PlayerController& hero, MeleeTarget& ene);
    // A gun's beam: every enemy in reach in front takes a direct gun hit; a column in reach only shows its shield.
    static void HitEnemyGun(PlayerController& hero, float distanceCanAttack, int damage);

    // The Assasin window: open (or keep open) for kCritWindow after the latest call.
    static void DmgAfterCrit(PlayerController& hero);
    static void EndCrit();

    static constexpr float kCritWindow = 3.f;
    static constexpr float kDayTime = 0.2f;
    static constexpr float kDayPull = 2.5f;
    static constexpr float kDayPush = 1.f;
};
