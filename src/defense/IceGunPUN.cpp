/*
 * Splits the slowing by who can name the enemy. Every client casts the strip and slows its own
 * split halves directly, while enemies with a view id are slowed only through the master's call,
 * which comes back to each client through the handler set up in Awake. Update therefore does
 * nothing until the link has a view.
 */
#include "defense/IceGunPUN.h"

#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "state/GameManager.h"

#include <set>

void IceGunPUN::Awake() {
    // LabelAt's formula again, in 64 bits; the two have to change together.
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return 2 * l; });
    if (!link_.Attach(
            *this, [this] { checkDistanceFollowLevel(); }, last))
        return;
    link_.view->RegisterCall("SlowEnemy", {engine::net::CallSender::Master, {engine::net::ArgSpec::ViewId()}},
                             [](const engine::net::NetArgs& a, const engine::net::CallInfo&) {
                                 if (CoopEnemy* e = coop_calls::EnemyOfView(a[0].AsInt())) e->Slow();
                             });
}

void IceGunPUN::Update() {
    if (GameManager::isStop || !pointRay || !link_.view) return;
    const bool master = link_.IsMaster();
    hit = engine::Physics2D::BoxCastAll(pointRay->transform().position(), kCastBox, 0.f, {isRight ? 1.f : -1.f, 0.f},
                                        distance, EnemyMask());
    // One call per enemy a frame, and none while a status already holds it: a slow would not take. Each copy
    // slows its own client's split halves.
    std::set<int> named;
    std::set<EnemyController*> halves;
    for (const engine::RaycastHit2D& h : hit) {
        engine::GameObject* go = h.collider ? h.collider->gameObject() : nullptr;
        if (EnemyController* half = coop_calls::LocalEnemy(go)) {
            if (halves.insert(half).second) half->Slow();
            continue;
        }
        // Off the master this stays null, so the cast still serves the halves above but no call is
        // sent.
        CoopEnemy* e = go && master ? go->GetComponentInParent<CoopEnemy>() : nullptr;
        const int id = coop_calls::ViewIdOf(go);
        // The cast reports colliders, not enemies: two colliders of the enemy with view id 21 give
        // two hits, and the set lets only the first send a call. Id 0 means no view, so no other
        // client could find that enemy.
        if (!e || id == 0 || e->IsDead() || e->UnderStatus() || !named.insert(id).second) continue;
        link_.view->RPC("SlowEnemy", engine::net::RpcTarget::All, {id});
    }
}
