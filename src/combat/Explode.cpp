/*
 * Deals a blast's damage in a single pass as the object starts. Start looks up the targets and
 * picks one of two scans: enemy blasts go through the live enemy list, all others measure the hero
 * and, in the defense modes, the castle. Damage, type and shooter must therefore be set before
 * Start runs.
 */
#include "combat/Explode.h"

#include "combat/CastleTarget.h"
#include "combat/HeroTarget.h"
#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "state/GameManager.h"

#include <cmath>

float Explode::Reach(int type) {
    switch (type) {
    case 0:
    case 2:
        return 0.9f;
    case 1:
        return 1.3f;
    default:
        return 1.6f;
    }
}

void Explode::Start() {
    Player = engine::GameObject::FindWithTag("Player");
    if (GameManager::isDefense || GameManager::isDefenseMultiplayer) Tower = engine::GameObject::FindWithTag("MyTower");
    // Type 10 never reaches Reach, whose default would give it 1.6 instead of kEnemyReach.
    if (type == kEnemyBlast)
        KillEnemy();
    else
        KillPlayer(Reach(type));
}

void Explode::KillPlayer(float distan) {
    const float x = transform()->position().x;
    if (GameManager::isDefenseMultiplayer) {
        // Both fighters' copies on this client; the castle counts the master's blast alone.
        for (engine::GameObject* fighter : engine::GameObject::FindGameObjectsWithTag("Player")) {
            distance = std::fabs(x - fighter->transform().position().x);
            // The edge itself is a miss: with type 0, a fighter 0.5 away is hit and one exactly
            // 0.9 away is not.
            if (distance < distan)
                if (auto* target = fighter->GetComponent<HeroTarget>()) target->getHit_Enemy(dmg, _tar.get());
        }
    } else if (engine::GameObject* hero = Player.get()) {
        distance = std::fabs(x - hero->transform().position().x);
        if (distance < distan)
            if (auto* target = hero->GetComponent<HeroTarget>()) target->getHit_Enemy(dmg, _tar.get());
    }
    if (!GameManager::isDefense && !GameManager::isDefenseMultiplayer) return;
    if (engine::GameObject* tower = Tower.get())
        if (std::fabs(x - tower->transform().position().x) < distan)
            if (auto* castle = tower->GetComponent<CastleTarget>()) castle->GetHit(dmg);
}

void Explode::KillEnemy() {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        distance = std::fabs(x - go.transform().position().x);
        // With isGun false, PlayerHit fills in the melee talents for this blast.
        if (distance < kEnemyReach) enemy.Hit_Player(PlayerHit(dmg, Hit::kIndirect, false, false));
    });
}
