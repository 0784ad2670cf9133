/*
 * Lets the master alone run the cannon's look and firing animation, then turns the firing moment
 * into one call that makes a shell on every client under the same view id.
 */
#include "defense/CannonGunPUN.h"

#include "defense/BulletPUN.h"
#include "platform/anim/SkeletonData.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

void CannonGunPUN::Awake() {
    // The damage formula again, in 64 bits: level 28349 gives 2147475000, and level 28350 would
    // pass an int's 2147483647.
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return (l + l / 100) * 75000 + 75000; });
    if (!link_.Attach(
            *this, [this] { Refresh(); }, last))
        return;
    link_.view->RegisterCall(
        "SetWayBullet",
        {engine::net::CallSender::Master, {coop_calls::FieldPosition(), engine::net::ArgSpec::ViewId()}},
        [this](const engine::net::NetArgs& a, const engine::net::CallInfo& info) {
            if (coop_calls::FreshViewOf(a[1].AsInt(), info.senderActor, link_.refusals, link_.where, "SetWayBullet"))
                SetWayBullet(a[0].AsVector3(), a[1].AsInt());
        });
}

void CannonGunPUN::Update() {
    if (link_.IsMaster()) CannonGun::Update();
}

void CannonGunPUN::ActiveSkill(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& e) {
    if (e.name != "attack" || !link_.IsMaster() || !link_.view) return;
    // An id of 0 counts as none, and the shot is then not announced.
    if (const int id = engine::net::RoomService::Get().AllocateViewID())
        link_.view->RPC("SetWayBullet", engine::net::RpcTarget::All, {pos, id});
}

void CannonGunPUN::SetWayBullet(engine::Vector3 target, int viewId) {
    engine::GameObject* shell = Launch(target);
    auto* b = shell ? shell->GetComponent<BulletPUN>() : nullptr;
    if (!b) return;
    b->SetViewID(viewId);
    // The damage is not sent: each client uses its own copy's figure.
    b->damageBullet = damage;
}
