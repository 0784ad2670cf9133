/*
 * Runs the shooting of the co-op rapid-fire tower as one decision and many results. `attack` lets
 * only the master into `Fire`, which checks the shot timer and the target, works out direction and
 * angle, and sends both with a newly allocated view id. The registered call then runs
 * `CreateBullet` on each client, which builds the bullet at its own copy's muzzle. `Awake` must
 * have attached the link first, since registering and sending both go through its view.
 */
#include "defense/NormalGunPUN.h"

#include "defense/BulletPUN.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

#include <cmath>

using engine::net::ArgSpec;
using engine::net::NetArgs;

void NormalGunPUN::Awake() {
    // Integer division keeps l / 100 at zero below level 100: level 4 gives 125000, level 100
    // gives 2550000.
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return (l + l / 100) * 25000 + 25000; });
    if (!link_.Attach(
            *this, [this] { SetDamageLevel(); }, last))
        return;
    link_.view->RegisterCall(
        "CreateBullet",
        {engine::net::CallSender::Master, {coop_calls::FieldPosition(), ArgSpec::Float(-360, 360), ArgSpec::ViewId()}},
        [this](const NetArgs& a, const engine::net::CallInfo& info) {
            if (coop_calls::FreshViewOf(a[2].AsInt(), info.senderActor, link_.refusals, link_.where, "CreateBullet"))
                CreateBullet(a[0].AsVector3(), a[1].AsFloat(), a[2].AsInt());
        });
}

void NormalGunPUN::attack() {
    if (link_.IsMaster()) Fire();
}

void NormalGunPUN::Fire() {
    if (current_time <= kShotEvery || !pointAttack || !hit || !link_.view) return;
    const engine::Vector3 muzzle = pointAttack->transform().position();
    const engine::Vector3 target = hit.transform()->position();
    const engine::Vector3 direction{target.x - muzzle.x, target.y + 0.5f - muzzle.y, 0.f};
    const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    const int id = engine::net::RoomService::Get().AllocateViewID();
    // Without an id no shot is sent, yet the timer still restarts, so the next try waits a full
    // interval.
    if (id != 0) link_.view->RPC("CreateBullet", engine::net::RpcTarget::All, {direction, angle, id});
    current_time = 0.f;
}

void NormalGunPUN::CreateBullet(engine::Vector3 direction, float angle, int viewId) {
    if (!bullet || !pointAttack) return;
    engine::GameObject* shot = engine::Instantiate(bullet, pointAttack->transform().position(), angle);
    auto* b = shot->GetComponent<BulletPUN>();
    if (!b) return;
    b->SetViewID(viewId);
    b->damageBullet = damage;
    const engine::Vector2 d{direction.x, direction.y};
    // A zero direction has no unit vector, so that bullet gets no push; (3, 4) becomes (0.6, 0.8)
    // and a force of (300, 400).
    if (d.magnitude() > 0.f) b->AddForce(d.normalized() * kShotForce);
}
