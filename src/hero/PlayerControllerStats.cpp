// The hero's stats from the loadout: skin, pet, player level, weapon, gun and talents.
#include "hero/PlayerController.h"
#include "state/FighterLoadout.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

#include <cstddef>

void PlayerController::SetDataPlayer() {
    // The equipped gun counts as owned; the next save records it.
    if (idGun >= 0 && static_cast<std::size_t>(idGun) < GameManager::levelGun.size() &&
        GameManager::levelGun[static_cast<std::size_t>(idGun)] == 0)
        GameManager::levelGun[static_cast<std::size_t>(idGun)] = 1;

    ApplyLoadout(FighterLoadout::FromSave());
}

void PlayerController::ApplyLoadout(const FighterLoadout& loadout) {
    loadoutStats = loadout.Stats();
    const LoadoutStats& s = loadoutStats;
    dodge = s.dodge;
    damageSkin = s.damageSkin;
    healthSkin = s.healthSkin;
    percentatkSpeed = s.percentatkSpeed;
    percentHp = s.percentHp;
    percentDmg = s.percentDmg;

    HealthMaxPlayer = s.health;
    damagePlayer = s.damagePlayer;
    damagePlayerGun = s.damageGun;
    // The sniper rifle's shot hits three times as hard as the gun's figure.
    if (idGun == GunKind::kSniperRifle) damagePlayerGun *= 3;
    damagePlayerWp = curDamagePlayerWp = s.damageWp;

    maxBulletGun = static_cast<float>(s.numberBulletGun);
    maxEff = s.effChanceWp;

    speed = speed + speed * s.speedPercent / 100.f;
    currentSpeed = speed;

    currentHealth = HealthMaxPlayer;
}
