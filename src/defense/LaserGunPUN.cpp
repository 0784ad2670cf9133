/*
 * Runs the beam as a loop through the network. The master's Update picks a target and from the
 * next frame on sends its view id; AttackRpc stores that target on each client and aims, and the
 * inherited ray code calls back into Strike when hits are due. Split halves skip the call: Update
 * aims at them locally. All paths share _target and the inherited hitsOwed_.
 */
#include "defense/LaserGunPUN.h"

#include "combat/PlayerHit.h"
#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"
#include "platform/net/NetworkView.h"
#include "state/GameManager.h"

#include <cmath>

void LaserGunPUN::Awake() {
    // The base fetches the line renderer from the beam; without this call the beam would have no
    // line to draw.
    LazeGun::Awake();
    // DamageAt's formula in 64 bits, to be kept equal to it.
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
        // A split half of this client: no view names it, so this copy beams it itself.
        if (auto* half = HalfTarget()) {
            if (half->isdeath)
                _target = {};
            else
                Aim(*_target);
        } else if (link_.IsMaster() && link_.view) {
            if (const int id = coop_calls::ViewIdOf(_target.get()))
                link_.view->RPC("Attack", engine::net::RpcTarget::All, {id});
        }
        // With a shared target a client that is not the master does nothing here; its beam moves
        // only when a call arrives.
        return;
    }
    ShowBeam(false);
    // Part of a hit left from the last target must not count towards the next one.
    hitsOwed_ = 0.f;
    const bool master = link_.IsMaster();
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        const bool half = coop_calls::LocalEnemy(entry.get()) != nullptr;
        auto* e = entry->GetComponent<CoopEnemy>();
        // Only the master may choose an enemy that has a view; the others learn of it from the
        // call.
        const bool shared = master && e && !e->IsDead() && coop_calls::ViewIdOf(entry.get()) != 0;
        if (!half && !shared) continue;
        distance = std::fabs(entry->transform().position().x - X());
        if (distance < kReach) {
            _target = entry;
            break;
        }
    }
}

EnemyController* LaserGunPUN::HalfTarget() const {
    engine::GameObject* go = _target.get();
    if (!go || coop_calls::ViewIdOf(go) != 0) return nullptr;
    return go->GetComponent<EnemyController>();
}

void LaserGunPUN::AttackRpc(int viewId) {
    engine::GameObject* go = coop_calls::ObjectOfView(viewId);
    if (!go) return;
    _target = go;
    auto* e = go->GetComponent<CoopEnemy>();
    if (!e) return;
    // Dropping the target here lets the next Update hide the beam and, on the master, search
    // again.
    if (e->IsDead()) {
        _target = {};
        return;
    }
    Aim(*go);
}

void LaserGunPUN::Aim(engine::GameObject& go) {
    ShowBeam(true);
    const engine::Vector3 target = go.transform().position();
    const engine::Vector2 start = transform()->position();
    ShootBeamInDir(start, {target.x - start.x, target.y + 0.5f - start.y});
}

// The struck collider is ignored: the ray may meet another enemy in front, yet the hits go to the
// target so that clients agree on who was hurt.
void LaserGunPUN::Strike(engine::Collider2D* /*struck*/, int hits) {
    if (EnemyController* half = HalfTarget()) {
        // Death is tested before each hit, since one frame may owe several and the first can kill.
        for (int i = 0; i < hits && !half->isdeath; ++i)
            half->Hit_Player(PlayerHit(damage, kTowerHit, false, false));
        return;
    }
    CoopEnemy* e = _target ? _target->GetComponent<CoopEnemy>() : nullptr;
    for (int i = 0; i < hits && e; ++i)
        e->Hit_Player(damage, kTowerHit, false, false);
}
