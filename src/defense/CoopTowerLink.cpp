/*
 * Gives a co-op tower its level limit, its upgrade call and its purchase. Attach must succeed
 * before Buy does anything. Buy pays on this client and sends the next level; Take then applies it
 * on every copy, the buyer's included, and runs the tower's refresh.
 */
#include "defense/CoopTowerLink.h"

#include "defense/DefensePUN.h"
#include "defense/DefenseTower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <limits>

// Binary search for the last level that fits. The value must not fall as the level rises, and
// level 1 is assumed to fit.
int CoopTowerLink::LastLevel(const std::function<int64_t(int64_t)>& value) {
    int64_t lo = 1, hi = std::numeric_limits<int>::max();
    while (lo < hi) {
        // Rounds up: with lo 5 and hi 6 it tries 6. Rounding down would try 5 again and the loop
        // would not end.
        const int64_t mid = lo + (hi - lo + 1) / 2;
        if (value(mid) <= std::numeric_limits<int>::max())
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<int>(lo);
}

bool CoopTowerLink::Attach(DefenseTower& tower, std::function<void()> refresh, int lastLevel) {
    // Set even if no view is found below; Buy therefore tests the view as well as the tower.
    tower_ = &tower;
    refresh_ = std::move(refresh);
    lastLevel_ = lastLevel;
    where = tower.gameObject()->name();
    view = tower.gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) {
        engine::Log::Error("{}: no network view; the tower stays out of the match", where);
        return false;
    }
    view->RegisterCall("UpgradeSuccessful", {engine::net::CallSender::Anyone, {coop_calls::Level(lastLevel)}},
                       [this](const engine::net::NetArgs& a, const engine::net::CallInfo& info) {
                           Take(a[0].AsInt(), info.senderActor);
                       });
    return true;
}

bool CoopTowerLink::IsMaster() const { return engine::net::RoomService::Get().IsMasterClient(); }

void CoopTowerLink::Buy() {
    if (!view || !tower_ || tower_->level >= lastLevel_) return;
    // Read before the call goes out, since taking the level changes the price.
    const int cost = tower_->ChargedPrice();
    if (GameManager::totalDiamond < cost) return;
    GameManager::totalDiamond -= cost;
    DefensePUN::tally.diamondsSpent += cost;
    view->RPC("UpgradeSuccessful", engine::net::RpcTarget::All, {tower_->level + 1});
    if (DefensePUN* match = DefensePUN::instance) match->SetDiamond(GameManager::totalDiamond);
}

void CoopTowerLink::Take(int newLevel, int sender) {
    // Two players who pay at level 4 both send 5; the second arrives as a repeat and is ignored
    // without a log entry.
    if (newLevel == tower_->level) return;
    if (newLevel != tower_->level + 1) {
        refusals.Refuse(where, "UpgradeSuccessful", sender,
                        "level " + std::to_string(newLevel) + " is not the next after " +
                            std::to_string(tower_->level));
        return;
    }
    // The refresh reads the level, so it runs after the change.
    tower_->level = newLevel;
    if (refresh_) refresh_();
}
