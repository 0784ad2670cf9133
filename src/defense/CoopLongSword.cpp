/*
 * Connects the long sword's blades to the network. Link checks both components, registers the call
 * and hooks the sword's announcement; from then on a blade is made when the call arrives, on the
 * sender as on the partner.
 */
#include "defense/CoopLongSword.h"

#include "defense/BulletPlayerPUN2.h"
#include "hero/SkillLongSword.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

using engine::net::ArgSpec;
using engine::net::CallSender;

namespace {
constexpr const char* kWhere = "co-op long sword";
constexpr const char* kCall = "ShotSwordRpc";
} // namespace

void CoopLongSword::Link() {
    // A second Link would register the call and the hook again.
    if (view_) return;
    sword_ = GetComponent<SkillLongSword>();
    view_ = GetComponent<engine::net::NetworkView>();
    if (!sword_ || !view_) {
        engine::Log::Error("{}: needs the long sword and a network view on its object; its blades stay local", kWhere);
        return;
    }
    // Registered after the null check, because the handler uses sword_ without testing it.
    view_->RegisterCall(kCall, {CallSender::Anyone, {ArgSpec::ViewId()}},
                        [this](const engine::net::NetArgs& a, const engine::net::CallInfo& info) {
                            const int id = a[0].AsInt();
                            if (coop_calls::FreshViewOf(id, info.senderActor, refusals_, kWhere, kCall))
                                ShotSwordRpc(id);
                        });
    // Each announcement takes a new id from this client, which is what FreshViewOf demands on
    // arrival.
    sword_->announceBlade = [this] {
        view_->RPC(kCall, engine::net::RpcTarget::All, {engine::net::RoomService::Get().AllocateViewID()});
    };
}

void CoopLongSword::ShotSwordRpc(int viewID) {
    engine::GameObject* blade = sword_->MakeBlade();
    if (!blade) return;
    if (auto* shot = blade->GetComponent<BulletPlayerPUN2>()) {
        shot->SetViewID(viewID);
    } else {
        engine::Log::Error("{}: the blade template carries no co-op projectile; removed", kWhere);
        // Without the projectile component the blade has nothing to carry the view id, so it is
        // not left in the scene.
        engine::Destroy(blade);
    }
}
