/*
 * Forwards combat calls to functions installed at run time through Set. Where a function is empty,
 * the call logs it and returns a neutral result: false, no value, or nothing. Links and log record
 * are thread_local, so Set must run on the same thread as the calls that rely on it.
 */
#include "hero/CombatLinks.h"

#include "platform/core/Log.h"

thread_local CombatLinks::Links CombatLinks::links_;
thread_local unsigned CombatLinks::loggedMissing_ = 0;

void CombatLinks::Set(Links links) {
    links_ = std::move(links);
    // A new set of links starts a new record, so a link still empty is reported again.
    loggedMissing_ = 0;
}

bool CombatLinks::HitEnemy(engine::GameObject& enemy, int damage, int wayMove, bool isG, bool isSkill) {
    if (!links_.hitEnemy) {
        LogMissing(kEnemy, "enemy hit");
        return false;
    }
    return links_.hitEnemy(enemy, damage, wayMove, isG, isSkill);
}

bool CombatLinks::HitCastle(engine::GameObject& castle, int damage) {
    if (!links_.hitCastle) {
        LogMissing(kCastle, "castle hit");
        return false;
    }
    return links_.hitCastle(castle, damage);
}

std::optional<int> CombatLinks::CoinValue(const engine::GameObject& coin) {
    if (!links_.coinValue) {
        LogMissing(kCoin, "coin value");
        return std::nullopt;
    }
    return links_.coinValue(coin);
}

void CombatLinks::Lose(PlayerController& hero) {
    if (!links_.lose) {
        LogMissing(kLose, "end of the run");
        return;
    }
    links_.lose(hero);
}

void CombatLinks::LogMissing(Link link, const char* what) {
    // Each link owns one bit: after a missing enemy and a missing coin link the record is 1 + 4 =
    // 5.
    if (loggedMissing_ & link) return;
    loggedMissing_ |= link;
    engine::Log::Error("combat: no {} link is set; the call does nothing", what);
}
