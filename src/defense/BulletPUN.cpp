/*
 * Decides on each client what a shot's contact does there and what has to be told to all. A split
 * half is struck directly by the local copy; a shared enemy is named by the master in an RPC, and
 * the damage falls when that call arrives. Type 0 uses NormalRpc, type 1 CannonRpc and type 2
 * BuffaloRpc. Awake has to run before the rest, since it sets up the view that carries these
 * calls.
 */
#include "defense/BulletPUN.h"

#include "combat/PlayerHit.h"
#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"

#include <cmath>
#include <vector>

using engine::net::ArgSpec;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RpcTarget;

void BulletPUN::Awake() {
    rigid2D = GetComponent<engine::Rigidbody2D>();
    view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    // After this view_ is set for good, which is why SetViewID and the RPC calls use it unchecked.
    if (!view_) view_ = gameObject()->AddComponent<engine::net::NetworkView>();
    // One rule serves all three calls: they are accepted from the master alone and carry a single
    // view id.
    const engine::net::CallRule rule{CallSender::Master, {ArgSpec::ViewId()}};
    view_->RegisterCall("NormalRpc", rule,
                        [this](const NetArgs& a, const engine::net::CallInfo&) { NormalRpc(a[0].AsInt()); });
    view_->RegisterCall("CannonRpc", rule,
                        [this](const NetArgs& a, const engine::net::CallInfo&) { CannonRpc(a[0].AsInt()); });
    view_->RegisterCall("BuffaloRpc", rule,
                        [this](const NetArgs& a, const engine::net::CallInfo&) { BuffaloRpc(a[0].AsInt()); });
}

void BulletPUN::SetViewID(int viewId) { view_->SetViewID(viewId); }

void BulletPUN::AddForce(engine::Vector2 force) {
    // The body is held weakly, so a push on a shot whose body is gone is skipped.
    if (engine::Rigidbody2D* body = rigid2D.get()) body->AddForce(force);
}

void BulletPUN::Start() { engine::Destroy(gameObject(), kLifetime); }

void BulletPUN::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* touched = other->gameObject();
    const bool enemy = touched->CompareTag("Enemy") || touched->CompareTag("EnemyShield");
    const bool master = engine::net::RoomService::Get().IsMasterClient();
    if (type == 1) {
        // Each copy bursts, master or not, because each client must strike its own halves. The
        // shot is not removed by this; it ends with its lifetime.
        if (enemy || touched->CompareTag("Platform")) Burst(master);
        return;
    }
    if (!enemy) return;
    // This comes before the master test, or the halves on the other clients would never be hit.
    if (EnemyController* half = coop_calls::LocalEnemy(touched)) {
        StrikeLocal(*half);
        return;
    }
    if (!master) return;
    // An id of 0 means the object has no view, so no call could name it. It is logged once per
    // shot and passed by.
    const int id = coop_calls::ViewIdOf(touched);
    if (id == 0) {
        if (!loggedStranger_) engine::Log::Warn("co-op shot: \"{}\" has no network view; passed by", touched->name());
        loggedStranger_ = true;
        return;
    }
    view_->RPC(type == 2 ? "BuffaloRpc" : "NormalRpc", RpcTarget::All, {id});
}

void BulletPUN::Burst(bool master) {
    // A hit may end an enemy and change the list: the enemies in reach are named first. Each copy bursts on its
    // own client's split halves; the master names the shared enemies.
    const float x = transform()->position().x;
    std::vector<int> struck;
    std::vector<engine::WeakRef<EnemyController>> halves;
    for (const auto& entry : GameManager::AllEnemy) {
        // Distance counts along x alone and the limit is exclusive: with the shot at 0, an enemy
        // at 1.7 is struck and one at 1.8 is not.
        if (!entry || std::fabs(entry->transform().position().x - x) >= kBurstReach) continue;
        if (EnemyController* half = coop_calls::LocalEnemy(entry.get()))
            halves.emplace_back(half);
        else if (const int id = coop_calls::ViewIdOf(entry.get()); id && master)
            struck.push_back(id);
    }
    // The halves are held weakly and tested again, since striking one may end another that is
    // still on the list.
    for (const auto& half : halves)
        if (half) half->Hit_Player(PlayerHit(damageBullet, kTowerHit, false, false));
    for (int id : struck)
        view_->RPC("CannonRpc", RpcTarget::All, {id});
}

void BulletPUN::StrikeLocal(EnemyController& half) {
    half.Hit_Player(PlayerHit(damageBullet, kTowerHit, false, false));
    if (type == 2) {
        engine::Transform& t = half.gameObject()->transform();
        // Moves the half by kPush from where it stands, toward the side the shot flies, and leaves
        // the shot alive for further contacts.
        engine::Tween::MoveX(&t, t.position().x + (isRight ? kPush : -kPush), kPushTime).SetEase(engine::Ease::Linear);
        return;
    }
    engine::Destroy(gameObject());
}

void BulletPUN::NormalRpc(int viewId) {
    CoopEnemy* enemy = coop_calls::EnemyOfView(viewId);
    // The enemy may already be gone on this client when the call arrives. The copy then stays
    // until its lifetime ends.
    if (!enemy) return;
    enemy->Hit_Player(damageBullet, kTowerHit, false, false);
    engine::Destroy(gameObject());
}

// A burst sends one call per enemy through the same view, so the shot is not destroyed here as it
// is in NormalRpc.
void BulletPUN::CannonRpc(int viewId) {
    if (CoopEnemy* enemy = coop_calls::EnemyOfView(viewId)) enemy->Hit_Player(damageBullet, kTowerHit, false, false);
}

void BulletPUN::BuffaloRpc(int viewId) {
    CoopEnemy* enemy = coop_calls::EnemyOfView(viewId);
    if (!enemy) return;
    enemy->Hit_Player(damageBullet, kTowerHit, false, false);
    engine::GameObject* go = coop_calls::ObjectOfView(viewId);
    // The push starts from the enemy's place on this client: from x 2 with isRight false it goes
    // to 1.
    const float x = go->transform().position().x;
    engine::Tween::MoveX(&go->transform(), x + (isRight ? kPush : -kPush), kPushTime).SetEase(engine::Ease::Linear);
}
