#include "headless/CoopFighterBot.h"

#include "defense/DefensePUN.h"
#include "defense/PlayerPUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

#include <cmath>
#include <limits>

namespace headless {
namespace {

// The live enemy nearest to X along the field, or null.
engine::GameObject* NearestEnemy(float x) {
    engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& entry : GameManager::AllEnemy) {
        engine::GameObject* go = entry.get();
        if (!go || !go->activeInHierarchy()) continue;
        const float d = std::fabs(go->transform().position().x - x);
        if (d < bestD) {
            bestD = d;
            best = go;
        }
    }
    return best;
}

} // namespace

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
    if (f->HealthMaxPlayer < f->currentHealth / 3.f && GameManager::totalHP > 0) match.OnClickHealth();

    // A held gun goes after its second, or at once when there is nothing left to shoot.
    engine::GameObject* enemy = NearestEnemy(f->transform()->position().x);
    if (holdSince_ >= 0.0 && (!enemy || now - holdSince_ >= kHoldFor)) {
        match.OnPlayerGun6();
        holdSince_ = -1.0;
    }
    if (!enemy) {
        if (moving_) match.OnPlayerStopMove();
        moving_ = false;
        return;
    }
    const float dx = enemy->transform().position().x - f->transform()->position().x;
    const engine::Vector2 toward{dx >= 0.f ? 1.f : -1.f, 0.f};
    const bool shoot = f->countBullet > 0 && std::fabs(dx) > kStrikeReach;
    if (std::fabs(dx) > (shoot ? kShootReach : kStrikeReach)) {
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
    if (now >= nextSkill_ && !f->isAttack) {
        nextSkill_ = now + kSkillEvery;
        const int button = nextSkillButton_;
        nextSkillButton_ = (nextSkillButton_ + 1) % 3;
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
