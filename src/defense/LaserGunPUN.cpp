#include "defense/LaserGunPUN.h"

#include "defense/CoopEnemy.h"
#include "platform/net/NetworkView.h"
#include "state/GameManager.h"

#include <cmath>

void LaserGunPUN::Awake() {
    LazeGun::Awake();
    const int last = CoopTowerLink::LastLevel([](int64_t l) { return 60000 * (l / 100) + 4000 * l + 60000; });
    if (!link_.Attach(
            *this, [this] { Refresh(); }, last))
        return;
    link_.view->RegisterCall(
        "Attack", {engine::net::CallSender::Master, {engine::net::ArgSpec::ViewId()}},
        [this](const engine::net::NetArgs& a, const engine::net::CallInfo&) { AttackRpc(a[0].AsInt()); });
}

void LaserGunPUN::Update() {
    if (_target) {
        if (link_.IsMaster() && link_.view)
            if (const int id = coop_calls::ViewIdOf(_target.get()))
                link_.view->RPC("Attack", engine::net::RpcTarget::All, {id});
        return;
    }
    ShowBeam(false);
    hitsOwed_ = 0.f;
    if (!link_.IsMaster()) return;
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        auto* e = entry->GetComponent<CoopEnemy>();
        if (!e || e->IsDead() || coop_calls::ViewIdOf(entry.get()) == 0) continue;
        distance = std::fabs(entry->transform().position().x - X());
        if (distance < kReach) {
            _target = entry;
            break;
        }
    }
}

void LaserGunPUN::AttackRpc(int viewId) {
    engine::GameObject* go = coop_calls::ObjectOfView(viewId);
    if (!go) return;
    _target = go;
    auto* e = go->GetComponent<CoopEnemy>();
    if (!e) return;
    if (e->IsDead()) {
        _target = {};
        return;
    }
    ShowBeam(true);
    const engine::Vector3 target = go->transform().position();
    const engine::Vector2 start = transform()->position();
    ShootBeamInDir(start, {target.x - start.x, target.y + 0.5f - start.y});
}

void LaserGunPUN::Strike(engine::Collider2D* /*struck*/, int hits) {
    CoopEnemy* e = _target ? _target->GetComponent<CoopEnemy>() : nullptr;
    for (int i = 0; i < hits && e; ++i)
        e->Hit_Player(damage, kTowerHit, false, false);
}
