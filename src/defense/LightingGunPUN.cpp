/*
 * Runs the strike timer on every client and, when it is up, sorts the enemies in reach into two
 * lists before striking any. Halves are struck directly on the client that holds them; the view
 * ids, gathered on the master alone, go out as calls whose handler strikes the local copy.
 */
#include "defense/LightingGunPUN.h"

#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "state/GameManager.h"

#include <cmath>
#include <vector>

void LightingGunPUN::Awake() {
    // DamageAt's formula in 64 bits, to be kept equal to it. Level 100 gives (100 + 1) * 100000 +
    // 100000 = 10200000.
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return (l + l / 100) * 100000 + 100000; });
    if (!link_.Attach(
            *this, [this] { SetDamageLevel(); }, last))
        return;
    link_.view->RegisterCall("CreateBullet", {engine::net::CallSender::Master, {engine::net::ArgSpec::ViewId()}},
                             [this](const engine::net::NetArgs& a, const engine::net::CallInfo&) {
                                 // The damage is this client's own value, not sent with the call,
                                 // so it depends on the tower's level being the same everywhere.
                                 if (CoopEnemy* e = coop_calls::EnemyOfView(a[0].AsInt())) e->LightingHit(damage);
                             });
}

void LightingGunPUN::Update() {
    if (!link_.view) return;
    curTime += engine::Time::deltaTime;
    if (curTime < kStrikeEvery) return;
    // A strike may end an enemy and change the list: the enemies in reach are named first. Each copy strikes its
    // own client's split halves; the master names the shared enemies.
    const bool master = link_.IsMaster();
    std::vector<int> struck;
    // Weak references, because striking one half may destroy another that is still waiting in the
    // list.
    std::vector<engine::WeakRef<EnemyController>> halves;
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        distance = std::fabs(entry->transform().position().x - X());
        if (distance >= kReach) continue;
        if (EnemyController* half = coop_calls::LocalEnemy(entry.get())) {
            halves.emplace_back(half);
            continue;
        }
        auto* e = entry->GetComponent<CoopEnemy>();
        const int id = coop_calls::ViewIdOf(entry.get());
        if (master && e && !e->IsDead() && id != 0) struck.push_back(id);
    }
    for (const auto& half : halves)
        if (half) half->LightingHit(damage);
    for (int id : struck)
        link_.view->RPC("CreateBullet", engine::net::RpcTarget::All, {id});
    // Restarts even when nothing was in reach, so a strike is never saved up for the next arrival.
    // Time past the interval is dropped too.
    curTime = 0.f;
}
