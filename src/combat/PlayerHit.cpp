/*
 * Packs the player's current talents and run flags into a Hit, changing no state itself. A
 * talent's row gives its saved level, and row and level together pick the value from the Data
 * table.
 */
#include "combat/PlayerHit.h"

#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

namespace {

using G = GameManager;

// Weapon and gun talent rows.
constexpr int kHeadshot = 3, kSavagery = 4, kBattleTrance = 7;
// These rows overlap the gun rows (3 and 7 occur in both), so each must go through the helper of
// its own table.
constexpr int kDoubleEdged = 3, kFreshBlood = 5, kMerciless = 6, kAssasin = 7;

int WpLevel(int row) { return LevelAt(G::levelTalentWp, row); }
int GunLevel(int row) { return LevelAt(G::levelTalentGun, row); }
float WpTalent(int row) { return Data::TalentWp.At(row, WpLevel(row)); }
float GunTalent(int row) { return Data::TalentGun.At(row, GunLevel(row)); }

} // namespace

Hit PlayerHit(int damage, int wayMove, bool isGun, bool isSkill, HitSource* by) {
    Hit hit{damage, wayMove, isGun, isSkill, {}, by};
    HitBonuses& b = hit.bonuses;
    if (isGun) {
        b.headshot = GunTalent(kHeadshot);
        if (G::isCrazy) b.battleTrance = GunTalent(kBattleTrance);
        b.savagery = GunTalent(kSavagery);
    } else {
        // Below level 1 the optional stays empty, which means no bonus rather than a bonus of 0.
        if (WpLevel(kDoubleEdged) >= 1) b.doubleEdged = WpTalent(kDoubleEdged);
        if (WpLevel(kFreshBlood) >= 1) b.freshBlood = WpTalent(kFreshBlood);
        b.merciless = WpTalent(kMerciless);
    }
    if (G::isCR) b.assasin = WpTalent(kAssasin);
    b.opensCritWindow = WpLevel(kAssasin) >= 1;
    b.doubleDamage = G::isDmg;
    if (G::isLion) b.lion = Data::Constellation.At(0, LevelAt(G::levelZodiac, 0));
    b.combo = G::numberDmgCombo;
    return hit;
}
