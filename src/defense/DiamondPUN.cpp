/*
 * Flies a dropped diamond to the counter and, on the master client, turns its arrival into a new
 * shared total. Awake prepares the view that SetViewID and the total's call both need, Start
 * launches the flight, and its completion runs Arrived. Other clients change nothing on arrival;
 * their total comes with DiamondRpc.
 */
#include "defense/DiamondPUN.h"

#include "defense/DefensePUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/tween/Tween.h"
#include "play/CoinDrop.h"
#include "state/GameManager.h"

#include <limits>

int DiamondPUN::Value(int w) { return CoinDrop::DiamondValue(w); }

void DiamondPUN::Awake() {
    view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) view_ = gameObject()->AddComponent<engine::net::NetworkView>();
    view_->RegisterCall("DiamondRpc", {engine::net::CallSender::Master, {coop_calls::Total()}},
                        [](const engine::net::NetArgs& a, const engine::net::CallInfo&) {
                            if (DefensePUN* match = DefensePUN::instance) match->SetDiamond(a[0].AsInt());
                        });
}

void DiamondPUN::SetViewID(int viewId) { view_->SetViewID(viewId); }

void DiamondPUN::Start() {
    engine::GameObject* counter = engine::GameObject::FindWithTag(kCounterTag);
    // Without a counter the diamond flies to its own place, so the tween still has an end that
    // leads to Arrived.
    const engine::Vector3 to = counter ? counter->transform().position() : transform()->position();
    // The weak reference lets the completion do nothing if the diamond is already gone.
    const engine::WeakRef<DiamondPUN> self = this;
    engine::Tween::Move(transform(), to, kFlySpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (self) self->Arrived();
        });
}

void DiamondPUN::Arrived() {
    if (engine::net::RoomService::Get().IsMasterClient()) {
        const int value = Value(countWave);
        // The pool is an int: a total past its top stays at the top.
        const int room = std::numeric_limits<int>::max() - GameManager::totalDiamond;
        // With the pool 3 below the int limit, a value of 10 adds only 3 instead of overflowing.
        GameManager::totalDiamond += std::min(value, room);
        DefensePUN::tally.diamondsGained += value;
        view_->RPC("DiamondRpc", engine::net::RpcTarget::All, {GameManager::totalDiamond});
    }
    engine::Destroy(gameObject());
}
