// The hero's stats from the loadout: skin, pet, player level, weapon, gun and talents.
#include "hero/PlayerController.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/StatLookup.h"

#include <cmath>

namespace {

int Trunc(float v) { return static_cast<int>(v); }

} // namespace

void PlayerController::SetDataPlayer() {
    const int s = GameManager::idSkin;
    if (s >= 0) {
        const int ls = LevelAt(GameManager::levelSkin, s);
        dodge = Data::dodgeSkin.At(s, ls - 1);
        const int dodgeTalent = LevelAt(GameManager::levelTalentDef, 9);
        if (dodgeTalent >= 1) dodge += Trunc(Data::TalentDef.At(9, dodgeTalent));
        damageSkin = Data::damageSkin.At(s, ls - 1);
        healthSkin = Data::hpSkin.At(s, ls - 1);
        const int v = Data::specialSkin.At(s, ls - 1);
        switch (s) {
        case 0:
            percentatkSpeed = static_cast<float>(v);
            break;
        case 2:
        case 3:
        case 7:
        case 9:
        case 11:
        case 13:
            percentHp = static_cast<float>(v);
            break;
        case 5:
        case 6:
        case 8:
        case 10:
        case 12:
            percentDmg = v;
            break;
        default:
            break;
        }
    }

    switch (GameManager::idPet) {
    case 1:
        percentHp += 30.f;
        break;
    case 2:
        percentDmg += 20;
        break;
    case 3:
        percentDmg += 30;
        break;
    default:
        break;
    }

    const int level = GameManager::levelPlayer;
    float h = healthSkin + static_cast<float>(Trunc(std::pow(static_cast<float>(level), 1.4f) * 500.f) + 2000);
    h = h + static_cast<float>(Trunc(percentHp * h / 100.f));
    const int scars = LevelAt(GameManager::levelTalentDef, 3);
    if (scars >= 1) h = h + static_cast<float>(Trunc(h * Data::TalentDef.At(3, scars) / 100.f));
    HealthMaxPlayer = h;

    damagePlayer = damageSkin + 50 * level + 50;

    // The equipped gun counts as owned; the next save records it.
    if (idGun >= 0 && static_cast<std::size_t>(idGun) < GameManager::levelGun.size() &&
        GameManager::levelGun[static_cast<std::size_t>(idGun)] == 0)
        GameManager::levelGun[static_cast<std::size_t>(idGun)] = 1;

    const int lg = LevelAt(GameManager::levelGun, idGun);
    const int g = Data::damageGun.At(idGun, lg - 1);
    const int gunTalent = LevelAt(GameManager::levelTalentGun, 0);
    const int tg = damagePlayer + g + Trunc(Data::TalentGun.At(0, gunTalent) * g / 100.f);
    damagePlayerGun = tg + tg * percentDmg / 100;
    if (idGun == GunKind::kSniperRifle) damagePlayerGun *= 3;

    const int lw = LevelAt(GameManager::levelWeapon, idWp);
    const int w = Data::damageWp.At(idWp, lw - 1);
    const int wpTalent = LevelAt(GameManager::levelTalentWp, 0);
    const int tw = damagePlayer + w + Trunc(Data::TalentWp.At(0, wpTalent) * w / 100.f);
    damagePlayerWp = curDamagePlayerWp = tw + tw * percentDmg / 100;

    maxBulletGun = static_cast<float>(Data::numberBulletGun.At(idGun, lg - 1));
    maxEff = Data::EffChanceWp.At(idWp, lw - 1);

    const int speedTalent = LevelAt(GameManager::levelTalentDef, 2);
    if (speedTalent >= 1) speed = speed + speed * Data::TalentDef.At(2, speedTalent) / 100.f;
    currentSpeed = speed;

    currentHealth = HealthMaxPlayer;
}
