#include "defense/CastlePUN.h"

#include "defense/DefensePUN.h"
#include "defense/MyTowerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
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
    Look();
}

void CastlePUN::FullHealth() {
    HpMax = curHpMax = static_cast<float>(level * kHealthPerLevel);
    if (engine::ClippedSprite* bar = clipHP.get()) bar->SetClipRect(0.f, 0.f, 1.f, 1.f);
}

void CastlePUN::Look() {
    price = level;
    if (textMeshPrice) textMeshPrice->SetText(std::to_string(level));
    if (textMeshLevelTowerBtn) textMeshLevelTowerBtn->SetText("Lv " + std::to_string(level));
    if (textMeshLevelTower) textMeshLevelTower->SetText("Tower level " + std::to_string(level));
    const int look = MyTowerController::LookIndex(level);
    if (engine::SkeletonAnimation* sk = skeletonTower.get()) {
        const std::string data = sk->dataName();
        sk->Initialize(data);
        sk->skeleton.SetSkin(nameSkin[static_cast<std::size_t>(look)]);
        sk->state.SetAnimation(0, "idle", true);
    }
    for (int i = 0; i < kSlots; ++i) {
        const bool open = i < look;
        if (const Object& gun = systemGun[static_cast<std::size_t>(i)]) gun->SetActive(open);
        if (const Object& btn = systemBtn[static_cast<std::size_t>(i)]) btn->SetActive(open);
    }
}

void CastlePUN::GetHit(int damage) {
    if (!view_ || damage < 0 || !engine::net::RoomService::Get().IsMasterClient()) return;
    view_->RPC("HitRpc", RpcTarget::All, {damage});
}

void CastlePUN::HitRpc(int damage) {
    curHpMax -= static_cast<float>(damage);
    if (engine::ClippedSprite* bar = clipHP.get())
        bar->SetClipRect(bar->clipRect().x - static_cast<float>(damage) / HpMax, 0.f, 1.f, 1.f);
    if (curHpMax <= 0.f && !isExplode) {
        isExplode = true;
        if (engine::net::RoomService::Get().IsMasterClient()) view_->RPC("LoseRpc", RpcTarget::All);
    }
}

void CastlePUN::OnClickOpen() {
    if (systemUpgrade) systemUpgrade->SetActive(true);
}

void CastlePUN::OnClickClose() {
    if (systemUpgrade) systemUpgrade->SetActive(false);
}

void CastlePUN::OnClickUpgradeCastle() {
    if (!view_ || GameManager::totalDiamond < level || level >= kLastLevel) return;
    GameManager::totalDiamond -= level;
    DefensePUN::tally.diamondsSpent += level;
    // The level is taken when the call runs here, at once, as on the partner's client.
    view_->RPC("UpgradeCastleSuccessful", RpcTarget::All, {level + 1});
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
    level = newLevel;
    FullHealth();
    Look();
}
