#include "headless/CoopFighterBot.h"

#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/PlayerPUN.h"
#include "enemies/EnemyController.h"
#include "hero/IconSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace headless {
namespace {

constexpr int kKeepsDistance = 1; // the shooters' AI

// The live enemy nearest to X along the field, or null.
engine::GameObject* NearestEnemy(float x) {
    engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& entry : GameManager::AllEnemy) {
        engine::GameObject* go = entry.get();
        const auto* e = go && go->activeInHierarchy() ? go->GetComponent<EnemyController>() : nullptr;
        if (!e || e->isdeath) continue;
        const float d = std::fabs(go->transform().position().x - x);
        if (d < bestD) {
            bestD = d;
            best = go;
        }
    }
    return best;
}

// The enemy to go for: of those within reach of the castle the one nearest to the fighter at X, as the castle takes
// every blow they deal; without them the one nearest to the castle at CASTLEX, the next to come at it.
CoopFighterBot::Foe Choose(float x, const engine::GameObject* castle) {
    const float castleX = castle ? castle->transform().position().x : x;
    CoopFighterBot::Foe best;
    bool bestStrikes = false;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& entry : GameManager::AllEnemy) {
        engine::GameObject* go = entry.get();
        const auto* e = go && go->activeInHierarchy() ? go->GetComponent<EnemyController>() : nullptr;
        if (!e || e->isdeath) continue;
        const float at = go->transform().position().x;
        // Within its reach of the castle an enemy strikes it, also one that aims at a fighter by the castle: its
        // shots strike the castle on their way.
        const bool strikes =
            castle && std::fabs(at - castleX) < e->distanceAttack + CoopFighterBot::kCastleStrikeMargin;
        const float d = std::fabs(at - (strikes ? x : castleX));
        if (strikes < bestStrikes || (strikes == bestStrikes && d >= bestD)) continue;
        best = {go, e, strikes};
        bestStrikes = strikes;
        bestD = d;
    }
    return best;
}

const engine::GameObject* Castle() { return engine::GameObject::FindWithTag("MyTower"); }

// Whether the skill BUTTON of F takes a tap: not while it cools down.
bool Ready(const PlayerPUN& f, int button) {
    return IconSkillController::Tappable(f.allSkill[static_cast<std::size_t>(button)].get());
}

const EnemyController* LiveEnemy(const engine::GameObject* go) {
    const auto* e = go && go->activeInHierarchy() ? go->GetComponent<EnemyController>() : nullptr;
    return e && !e->isdeath ? e : nullptr;
}

} // namespace

// Alone, the fighter holds one side of the castle at a time: every enemy of that side is nearer to it than to the
// castle and aims at it, so only the other side's blows reach the castle meanwhile. It takes first the side whose
// enemies deal the most for the health they have left, as that side would cost the castle most while it waited, and
// stays on it until it is clear or the other side has become clearly the worse (new enemies keep coming). There it
// fights the enemy nearest to the castle, so that it never stands past one of that side.
CoopFighterBot::Foe CoopFighterBot::ChooseAlone(const engine::GameObject& castle) {
    const float castleX = castle.transform().position().x;
    float blows[2] = {0.f, 0.f}, health[2] = {0.f, 0.f};
    for (const auto& entry : GameManager::AllEnemy)
        if (const EnemyController* e = LiveEnemy(entry.get())) {
            const int s = entry->transform().position().x < castleX ? 0 : 1;
            blows[s] += static_cast<float>(e->damageEnemy);
            health[s] += std::max(e->HealthMaxEnemy, 1.f);
        }
    if (health[0] <= 0.f && health[1] <= 0.f) return {};
    if (side_ < 0 || health[side_] <= 0.f)
        side_ = health[1] <= 0.f || (health[0] > 0.f && blows[0] * health[1] >= blows[1] * health[0]) ? 0 : 1;
    else if (health[1 - side_] > 0.f &&
             blows[1 - side_] * health[side_] > kChangeSideAt * blows[side_] * health[1 - side_])
        side_ = 1 - side_;
    Foe best;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& entry : GameManager::AllEnemy) {
        const EnemyController* e = LiveEnemy(entry.get());
        const float at = e ? entry->transform().position().x : 0.f;
        if (!e || (at < castleX ? 0 : 1) != side_ || std::fabs(at - castleX) >= bestD) continue;
        best = {entry.get(), e, true};
        bestD = std::fabs(at - castleX);
    }
    return best;
}

// Two stores of health keep the match alive: the castle's (with the levels the pool can still buy, each bringing it
// up to its new full health) and the fighter's (with its potion, which fills it). Standing out on its side the
// fighter takes the blows its side would deal the castle; it does so while its own store is clearly the larger.
bool CoopFighterBot::Soaks(const PlayerPUN& f) {
    const CastlePUN* castle = engine::FindObjectOfType<CastlePUN>();
    if (!castle) return true;
    float castleStore = castle->curHpMax;
    for (int level = castle->level, pool = GameManager::totalDiamond; pool >= level; pool -= level++)
        castleStore += static_cast<float>(level + 1) * CastlePUN::kHealthPerLevel;
    const float own = f.HealthMaxPlayer + (GameManager::totalHP > 0 ? f.currentHealth : 0.f);
    return own > castleStore + kSoakMargin * f.currentHealth;
}

// A lone fighter's shots go at what the castle loses its health to: an enemy within its reach of the castle that aims
// at the castle, being nearer to it than to the fighter, on either side (the fighter's shots fly through the castle).
// An enemy that aims at the fighter costs the castle nothing while it does; the fists see to it. Of those the fighter
// at X could reach, the nearest.
engine::GameObject* CoopFighterBot::StrikerInGunReach(float x, const engine::GameObject& castle) {
    const float castleX = castle.transform().position().x;
    engine::GameObject* best = nullptr;
    float bestD = kGunReach;
    for (const auto& entry : GameManager::AllEnemy) {
        const EnemyController* e = LiveEnemy(entry.get());
        if (!e) continue;
        const float at = entry->transform().position().x;
        const float toCastle = std::fabs(at - castleX);
        const float d = std::fabs(at - x);
        if (toCastle > d || toCastle >= e->distanceAttack + kCastleStrikeMargin || d >= bestD) continue;
        best = entry.get();
        bestD = d;
    }
    return best;
}

PlayerPUN* CoopFighterBot::Own() {
    for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
        if (f->IsMine()) return f;
    return nullptr;
}

PlayerPUN* CoopFighterBot::Partner() {
    for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
        if (!f->IsMine()) return f;
    return nullptr;
}

CoopFighterBot::Seen CoopFighterBot::Of(const PlayerPUN& f) {
    return {f.idWp, f.idGun, f.idSkinFake, f.HealthMaxPlayer, f.shotsSpent, f.isDeath};
}

void CoopFighterBot::Step(DefensePUN& match) {
    PlayerPUN* f = Own();
    if (!f || f->isDeath) return;
    const double now = engine::Time::timeAsDouble;
    if (f->HealthMaxPlayer < f->currentHealth * kPotionBelow && GameManager::totalHP > 0) match.OnClickHealth();

    const float x = f->transform()->position().x;
    const engine::GameObject* castle = Castle();
    Foe foe;
    if (castle && !Partner()) {
        foe = ChooseAlone(*castle);
    } else {
        // With a partner it sees an enemy that strikes the castle through to its end: turning to each new threat
        // would only walk it to and fro, as every enemy it walks up to turns on it and leaves the castle be. Any
        // other gives way to one.
        side_ = -1;
        foe = Choose(x, castle);
        if (engine::GameObject* kept = foe_.get(); kept && kept->activeInHierarchy() && (foeStrikes_ || !foe.strikes))
            if (const auto* e = kept->GetComponent<EnemyController>(); e && !e->isdeath) foe = {kept, e, foeStrikes_};
    }
    foeStrikes_ = foe.strikes;
    foe_ = foe.go;
    // A held gun goes after its second, or at once when there is nothing left to shoot.
    if (holdSince_ >= 0.0 && (!foe.go || now - holdSince_ >= kHoldFor)) {
        match.OnPlayerGun6();
        holdSince_ = -1.0;
    }
    if (!foe.go) {
        // Between waves it waits at the castle, as near to either side as the other.
        const float home = castle ? castle->transform().position().x - x : 0.f;
        if (std::fabs(home) > kHomeReach) {
            match.OnPlayerJoyMove({home > 0.f ? 1.f : -1.f, 0.f});
            moving_ = true;
        } else if (moving_) {
            match.OnPlayerStopMove();
            moving_ = false;
        }
        return;
    }
    // An enemy at hand is struck first: it may stand in the way, and the blow may reach more.
    if (engine::GameObject* near = NearestEnemy(x);
        near && std::fabs(near->transform().position().x - x) < kStrikeReach)
        if (const auto* e = near->GetComponent<EnemyController>()) foe = {near, e, foe.strikes};
    const float dx = foe.go->transform().position().x - x;
    const engine::Vector2 toward{dx >= 0.f ? 1.f : -1.f, 0.f};
    if (side_ >= 0 && castle && Soaks(*f)) {
        const float out = side_ == 0 ? -1.f : 1.f;
        if (out * (x - castle->transform().position().x) < kGuardOut) {
            match.OnPlayerJoyMove({out, 0.f});
            moving_ = true;
            return;
        }
    }
    // Alone, with no enemy at its fists, it shoots whatever strikes the castle within its gun's reach.
    const bool alone = side_ >= 0 && castle;
    if (alone && f->countBullet > 0 && std::fabs(dx) >= kFistReach)
        if (const engine::GameObject* striker = StrikerInGunReach(x, *castle)) {
            const float sx = striker->transform().position().x - x;
            if (f->isright != (sx >= 0.f) || moving_) {
                match.OnPlayerJoyMove({sx >= 0.f ? 1.f : -1.f, 0.f});
                match.OnPlayerStopMove();
                moving_ = false;
            }
            match.OnPlayerGun();
            if (GunKind::IsHeld(f->idGun) && holdSince_ < 0.0) holdSince_ = now;
            return;
        }
    // Fists beat the pistol: with a partner the gun is for a shooter that keeps its distance. Alone the bullets are
    // kept for the castle's strikers.
    const bool shoot =
        !alone && foe.enemy->AItype == kKeepsDistance && f->countBullet > 0 && std::fabs(dx) > kStrikeReach;
    // It shoots from between the castle and the shooter, clear of the castle's wall, so that every shot the shooter
    // aims at it stops at it rather than in the castle behind it. Past the shooter it uses its fists.
    const float castleX = castle ? castle->transform().position().x : x;
    const bool between = !castle || (dx < 0.f ? x <= castleX - kClearOfCastle : x >= castleX + kClearOfCastle);
    if (std::fabs(dx) > (shoot ? kShootReach : kStrikeReach) || (shoot && !between)) {
        match.OnPlayerJoyMove(toward);
        moving_ = true;
        return;
    }
    // Turned to it, standing.
    if (f->isright != (dx >= 0.f) || moving_) {
        match.OnPlayerJoyMove(toward);
        match.OnPlayerStopMove();
        moving_ = false;
    }
    // A skill's button refuses a tap while it cools down: each skill is used as soon as its button is ready again.
    // Bare fists have two skills.
    if (!f->isAttack)
        for (int button = 0; button < (f->idWp == WeaponKind::kPunch ? 2 : 3); ++button)
            if (Ready(*f, button)) {
                if (button == 0) match.OnPlayerSkill1();
                if (button == 1) match.OnPlayerSkill2();
                if (button == 2) match.OnPlayerSkill3();
                return;
            }
    if (shoot) {
        match.OnPlayerGun();
        if (GunKind::IsHeld(f->idGun) && holdSince_ < 0.0) holdSince_ = now;
    } else {
        match.OnPlayerAttack();
    }
}

} // namespace headless
