/*
 * Splits the gate's attack between the master and the other clients. Awake joins the tower to its
 * link and registers the "CreateBullet" call; Update and ActiveSkill go on only at the master, and
 * CreateBullet makes the shot wherever the call arrives. The timer reset and the animation
 * handling come from BuffaloDoor.
 */
#include "defense/BuffaloDoorPUN.h"

#include "defense/BulletPUN.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <cmath>

void BuffaloDoorPUN::Awake() {
    // Repeats the DamageAt formula in 64 bits, so the two must change together. Level 40000 gives
    // 40400 * 70000 + 70000 = 2828070000, which is more than a 32-bit int holds.
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return (l + l / 100) * 70000 + 70000; });
    // The call below is registered through link_.view, so a failed attach must leave first.
    if (!link_.Attach(
            *this, [this] { SetDamageLevel(); }, last))
        return;
    link_.view->RegisterCall(
        "CreateBullet",
        {engine::net::CallSender::Master, {coop_calls::FieldPosition(), engine::net::ArgSpec::ViewId()}},
        [this](const engine::net::NetArgs& a, const engine::net::CallInfo& info) {
            // The view id is checked against its sender before anything is made; a refused id
            // makes no shot.
            if (coop_calls::FreshViewOf(a[1].AsInt(), info.senderActor, link_.refusals, link_.where, "CreateBullet"))
                CreateBullet(a[0].AsVector3(), a[1].AsInt());
        });
}

void BuffaloDoorPUN::Update() {
    if (!link_.IsMaster()) return;
    curTime += engine::Time::deltaTime;
    if (!_target) {
        for (const auto& entry : GameManager::AllEnemy) {
            if (!entry) continue;
            distance = std::fabs(entry->transform().position().x - X());
            if (distance < kReach) {
                _target = entry;
                break;
            }
        }
    }
    if (_target) Attack();
}

void BuffaloDoorPUN::ActiveSkill(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& e) {
    if (e.name != "attack" || !link_.IsMaster() || !link_.view) return;
    // An id of 0 means none was given out, and then nothing is sent.
    if (const int id = engine::net::RoomService::Get().AllocateViewID())
        link_.view->RPC("CreateBullet", engine::net::RpcTarget::All, {transform()->position(), id});
}

void BuffaloDoorPUN::CreateBullet(engine::Vector3 at, int viewId) {
    if (!bullet) return;
    engine::GameObject* shot = engine::Instantiate(bullet, at);
    auto* b = shot->GetComponent<BulletPUN>();
    if (!b) return;
    const bool left = _target && X() >= _target->transform().position().x;
    if (left) {
        shot->transform().SetLocalScale({-1.f, 1.f, 1.f});
        b->AddForce({-kPushForce, 0.f});
    } else {
        b->AddForce({kPushForce, 0.f});
    }
    b->isRight = !left;
    // BulletPUN takes the id through the view it finds or adds in its Awake, so this has to follow
    // Instantiate.
    b->SetViewID(viewId);
    b->damageBullet = damage;
}
