/*
 * Runs the co-op castle through calls on its network view. The master turns a hit into HitRpc,
 * each client takes the damage on its own copy, and the master's copy alone reports the fall with
 * LoseRpc. Upgrades go the other way: the paying client checks and pays locally, then announces
 * the next level to all.
 */
#include "defense/CastlePUN.h"

#include "defense/DefensePUN.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

using engine::net::ArgSpec;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RpcTarget;

void CastlePUN::Awake() {
    view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) {
        engine::Log::Error("co-op castle: no network view");
        return;
    }
    view_->RegisterCall("HitRpc", {CallSender::Master, {coop_calls::Total()}},
                        [this](const NetArgs& a, const engine::net::CallInfo&) { HitRpc(a[0].AsInt()); });
    view_->RegisterCall("LoseRpc", {CallSender::Master, {}}, [](const NetArgs&, const engine::net::CallInfo&) {
        if (DefensePUN* match = DefensePUN::instance) match->Lose();
    });
    view_->RegisterCall("UpgradeCastleSuccessful", {CallSender::Anyone, {coop_calls::Level(kLastLevel)}},
                        [this](const NetArgs& a, const engine::net::CallInfo& info) {
                            UpgradeCastleSuccessful(a[0].AsInt(), info.senderActor);
                        });
}

void CastlePUN::Start() {
    FullHealth();
    checkLevelTower();
}

void CastlePUN::FullHealth() { FillHealth(static_cast<float>(level * kHealthPerLevel)); }

void CastlePUN::GetHit(int damage) {
    // Hits on other clients' copies are dropped here, so one blow is not sent twice. Negative
    // damage would heal, and the call's rule accepts no total below 0.
    if (!view_ || damage < 0 || !engine::net::RoomService::Get().IsMasterClient()) return;
    view_->RPC("HitRpc", RpcTarget::All, {damage});
}

void CastlePUN::HitRpc(int damage) {
    // Every copy reaches zero by itself, but one LoseRpc is enough, so the others stay silent.
    if (TakeHit(damage) && engine::net::RoomService::Get().IsMasterClient()) view_->RPC("LoseRpc", RpcTarget::All);
}

void CastlePUN::OnClickOpen() { ShowUpgradePanel(true); }

void CastlePUN::OnClickClose() { ShowUpgradePanel(false); }

void CastlePUN::OnClickUpgradeCastle() {
    // The price is the current level: going from 7 to 8 costs 7 diamonds.
    if (!view_ || GameManager::totalDiamond < level || level >= kLastLevel) return;
    GameManager::totalDiamond -= level;
    DefensePUN::tally.diamondsSpent += level;
    // The level is taken when the call runs here, at once, as on the partner's client.
    view_->RPC("UpgradeCastleSuccessful", RpcTarget::All, {level + 1});
    // Sends the reduced total to all, since the diamonds are one shared pool.
    if (DefensePUN* match = DefensePUN::instance) match->SetDiamond(GameManager::totalDiamond);
}

// Two players who pay at one level both send the next; the second changes nothing. A level that is not the next
// one (a late or hostile call) is refused.
void CastlePUN::UpgradeCastleSuccessful(int newLevel, int sender) {
    if (newLevel == level) return;
    if (newLevel != level + 1) {
        refusals_.Refuse("co-op castle", "UpgradeCastleSuccessful", sender,
                         "level " + std::to_string(newLevel) + " is not the next after " + std::to_string(level));
        return;
    }
    // The level goes first, because both the new full health and the look are worked out from it.
    level = newLevel;
    FullHealth();
    checkLevelTower();
}
