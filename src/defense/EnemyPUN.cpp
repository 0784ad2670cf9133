/*
 * Runs one co-op enemy on each client, with the master choosing its target and any client able to
 * report its death. SetDataDefense must succeed before hits or deaths count. After that,
 * TargetStep picks and announces targets on the master, while the other copies follow
 * ChangeTargetRpc. When health runs out, HealthGone sends DeathRpc, which kills each client's copy
 * and tells its EnemyKilled subscribers where it fell.
 */
#include "defense/EnemyPUN.h"

#include "combat/CastleTarget.h"
#include "combat/HeroTarget.h"
#include "combat/HitSource.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

#include <cmath>
#include <cstddef>
#include <string>

using engine::net::ArgSpec;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RoomService;
using engine::net::RpcTarget;

namespace {

constexpr const char* kWhere = "co-op enemy";

template <std::size_t N, std::size_t M> std::array<float, N> FirstOf(const std::array<float, M>& from) {
    static_assert(N <= M);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = from[i];
    return out;
}

// The campaign rows as they are, the boss-solo rows moved down to 150, and the endless row last.
std::array<float, 166> CoopFactors(const std::array<float, EnemyController::kStages>& from) {
    // Rows 0 to 149 keep their index, source rows 150 to 159 are left out, and 160 to 174 land on
    // 150 to 164. So out[150] is from[160], and the endless row takes index 165.
    std::array<float, 166> out{};
    for (std::size_t i = 0; i < 150; ++i)
        out[i] = from[i];
    for (std::size_t i = 150; i < 165; ++i)
        out[i] = from[i + 10];
    out[165] = from[EnemyController::kEndlessStage];
    return out;
}

float DistanceX(const engine::GameObject& go, float x) { return std::fabs(go.transform().position().x - x); }

} // namespace

const std::array<float, 47> EnemyPUN::healthAllEnemy = FirstOf<47>(EnemyController::healthAllEnemy);
const std::array<float, 46> EnemyPUN::damageAllEnemy = FirstOf<46>(EnemyController::damageAllEnemy);
const std::array<float, 166> EnemyPUN::hesoH = CoopFactors(EnemyController::hesoH);
const std::array<float, 166> EnemyPUN::hesoD = CoopFactors(EnemyController::hesoD);

void EnemyPUN::Awake() {
    view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) {
        engine::Log::Error("co-op enemy kind {}: no network view; it takes no target and tells no death", typeOfEnemy);
        return;
    }
    view_->RegisterCall("ChangeTargetRpc", {CallSender::Master, {ArgSpec::ViewId()}},
                        [this](const NetArgs& a, const engine::net::CallInfo& info) {
                            ChangeTargetRpc(a[0].AsInt(), info.senderActor);
                        });
    view_->RegisterCall("DeathRpc", {CallSender::Anyone, {}},
                        [this](const NetArgs&, const engine::net::CallInfo& info) { DeathRpc(info.senderActor); });
}

void EnemyPUN::SetDataDefense(float hpB, float dmgB, int countwave) {
    // The damage table sets the bound because it is one row shorter than the health table: kind 46
    // has health but no damage, and is turned away.
    if (typeOfEnemy < 0 || typeOfEnemy >= static_cast<int>(damageAllEnemy.size())) {
        engine::Log::Error("co-op enemy: kind {} has no co-op stats; it stays unset", typeOfEnemy);
        return;
    }
    const auto kind = static_cast<std::size_t>(typeOfEnemy);
    ApplyDefense({healthAllEnemy[kind], hesoH[kDefenseFactorRow], damageAllEnemy[kind], hesoD[kDefenseFactorRow]}, hpB,
                 dmgB, countwave);
    // Set only after the stats are applied, so a refused kind keeps ignoring hits and refusing
    // death calls.
    setUp_ = true;
}

void EnemyPUN::SubscribeKilled(Killed handler) {
    // Subscribers get just the position of the death, unpacked from the event's parameter.
    EnemyKilled.Add([h = std::move(handler)](EnemyPUN&, const DeathParams<engine::Vector3>& e) { h(e.param); }, this);
}

// Before its set-up a copy has no health of its own: a hit then would announce its death everywhere.
void EnemyPUN::Hit_Player(const Hit& hit) {
    if (!setUp_) return;
    EnemyController::Hit_Player(hit);
}

void EnemyPUN::Hit_Player(int damage, int wayMove, bool isG, bool isSkill) {
    // Declaring any Hit_Player here hides the base's overloads by name; this forwarder keeps the
    // four-argument form callable on an EnemyPUN.
    EnemyController::Hit_Player(damage, wayMove, isG, isSkill);
}

bool EnemyPUN::UnderStatus() const { return isFire || isDown || isSkill || isInstance; }

bool EnemyPUN::TargetStep() {
    if (RoomService::Get().IsMasterClient()) {
        ChangeTarget();
        // _targetTemp is the last target announced, so a call goes out only on a change and not at
        // every step.
        if (_target && _target.get() != _targetTemp.get()) {
            const int id = coop_calls::ViewIdOf(_target.get());
            if (id == 0) {
                // A target without a view id leaves _targetTemp as it was, so the next step tries
                // again.
                refusals_.Refuse(kWhere, "ChangeTargetRpc", RoomService::Get().LocalActor(),
                                 "the target \"" + _target->name() + "\" has no view to name it by");
            } else if (view_) {
                _targetTemp = _target;
                view_->RPC("ChangeTargetRpc", RpcTarget::All, {id});
            }
        }
    }
    if (_target) distance = DistanceX(*_target, X());
    // A copy without a target stands; a dead one still winds down.
    return _target || isdeath;
}

void EnemyPUN::ChangeTarget() {
    player = FighterToHunt();
    _tower = engine::GameObject::FindWithTag("MyTower");
    // A tie goes to the tower: an enemy at x 10 with a fighter at 4 and the tower at 16 is 6 from
    // both and takes the tower. With neither present, the previous target stays.
    if (player && _tower)
        _target = DistanceX(*player, X()) >= DistanceX(*_tower, X()) ? _tower : player;
    else if (player)
        _target = player;
    else if (_tower)
        _target = _tower;
}

// Only the master names a target, and only a fighter or the castle.
void EnemyPUN::ChangeTargetRpc(int viewId, int sender) {
    engine::GameObject* go = coop_calls::ObjectOfView(viewId);
    if (!go) {
        refusals_.Refuse(kWhere, "ChangeTargetRpc", sender, "no view " + std::to_string(viewId) + " here");
        return;
    }
    // Parents are searched too, so the named view may sit on a child of the fighter or castle.
    if (!go->GetComponentInParent<HeroTarget>() && !go->GetComponentInParent<CastleTarget>()) {
        refusals_.Refuse(kWhere, "ChangeTargetRpc", sender,
                         "view " + std::to_string(viewId) + " is neither a fighter nor the castle");
        return;
    }
    _target = go;
}

void EnemyPUN::HealthGone(bool skillHit) {
    // DeathRpc carries no arguments, so the kind of killing hit is kept here for this client's own
    // copy to use in Die.
    skillKill_ = skillHit;
    if (view_)
        view_->RPC("DeathRpc", RpcTarget::All);
    else
        DeathRpc(RoomService::Get().LocalActor());
}

// Either client may tell the death (the first copy at zero); the copy dies once, whoever tells it again.
void EnemyPUN::DeathRpc(int sender) {
    if (!setUp_) {
        refusals_.Refuse(kWhere, "DeathRpc", sender, "the enemy is not set up yet");
        return;
    }
    // Two clients may both see health reach zero and both send the call; the later one stops here,
    // so subscribers are not told twice.
    if (isdeath) return;
    Die(skillKill_);
    DeathParams<engine::Vector3> e;
    // The place is this client's own copy's position, since the call brings none.
    e.param = transform()->position();
    EnemyKilled.Invoke(*this, e);
}

// The combo and the crit window open on this copy's own fighter, and a reflected blow goes to it.
HitSource* EnemyPUN::Opponent(const Hit&) const {
    engine::GameObject* go = player.get();
    return go ? go->GetComponentInParent<HitSource>() : nullptr;
}

// Only allies that are co-op enemies themselves qualify; other EnemyController kinds are passed
// over.
bool EnemyPUN::Heals(const EnemyController& ally) const { return dynamic_cast<const EnemyPUN*>(&ally) != nullptr; }
