// Damage taken. For now a hit only takes its damage off the health; the critical roll, the kinds'
// protections, the talents, the numbers and the death come with the full damage intake.
#include "enemies/EnemyController.h"

void EnemyController::Hit_Player(int damage, int /*wayMove*/, bool isG, bool /*isSkill*/) {
    // An enemy not yet started has no health to lose; a shielded or appearing one takes nothing.
    if (!started_ || isShield || isInstance) return;
    isGun = isG;
    HealthMaxEnemy -= static_cast<float>(damage);
}
