/*
 * Makes both draws for a gun hit, but a head shot returns before the critical draw is compared.
 */
#include "combat/HitRoll.h"

#include "combat/Hit.h"
#include "platform/core/Random.h"

HitRoll RollHit(const Hit& hit, float critWp, float critGun) {
    HitRoll roll;
    const int r = engine::Random::Range(0, 100);
    float chance = critWp;
    if (hit.isGun) {
        const int h = engine::Random::Range(0, 100);
        // Strict, so a chance of 0 fails even on a draw of 0.
        if (hit.bonuses.headshot > static_cast<float>(h)) {
            roll.headshot = true;
            return roll;
        }
        chance = critGun;
    }
    roll.critical = chance > static_cast<float>(r);
    return roll;
}
