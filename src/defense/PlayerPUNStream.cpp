// The co-op fighter's frame and its state stream: the owner writes the 35 values in their order and then its
// position, velocity and spent bullets; the other copy checks an update whole and applies it, or drops it.
#include "defense/PlayerPUN.h"

#include "hero/FighterStream.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/TextMesh.h"

#include <cmath>
#include <limits>

using engine::net::ArgSpec;
using engine::net::CallInfo;
using engine::net::NetArgs;

namespace {

constexpr double kHuge = 1.e9;
constexpr double kIntMax = std::numeric_limits<int>::max();
// Beyond this the copy is put where its owner is; below it, it closes in.
constexpr float kSnapBeyond = 1.5f;
constexpr float kCloseIn = 8.f;
// Nearer than this, the two fighters' names would run into each other; the partner's then rise by this much.
constexpr float kLabelsApart = 1.2f;
constexpr float kLabelLift = 0.7f;
constexpr std::size_t kHealth = 13, kMaxHealth = 15;
constexpr int kFlags = 15; // isright .. isJumpAtk

} // namespace

std::vector<ArgSpec> PlayerPUN::StreamSchema() {
    const ArgSpec counter = ArgSpec::Int(0, kIntMax), damage = ArgSpec::Int(0, kMaxDamage);
    const ArgSpec real = ArgSpec::Float(-kHuge, kHuge), positive = ArgSpec::Float(0, kHuge);
    std::vector<ArgSpec> s{ArgSpec::Int(0, kGuns - 1),    // idGun
                           ArgSpec::Int(0, kWeapons - 1), // idWp
                           ArgSpec::Bool(),               // isAttack
                           ArgSpec::Int(-1, 1),           // Run
                           counter,                       // countSkill
                           counter,                       // countBullet
                           damage,                        // damagePlayer
                           damage,                        // damageSkin
                           damage,                        // damagePlayerGun
                           damage,                        // damagePlayerWp
                           counter,                       // percentDmg
                           ArgSpec::Int(0, 100),          // maxEff
                           positive,                      // maxBulletGun
                           real,                          // HealthMaxPlayer
                           positive,                      // healthSkin
                           positive,                      // currentHealth
                           positive,                      // percentHp
                           positive};                     // distance
    for (int i = 0; i < kFlags; ++i)
        s.push_back(ArgSpec::Bool());
    s.push_back(counter);  // numberAttack
    s.push_back(positive); // crrTime
    // Then the template's own position sync and the bullets spent, outside the 35.
    for (int i = 0; i < 4; ++i)
        s.push_back(ArgSpec::Float(-coop_calls::kFieldLimit, coop_calls::kFieldLimit));
    s.push_back(counter);
    return s;
}

NetArgs PlayerPUN::StreamValues() const {
    NetArgs out;
    PutFighterFigures(out, *this);
    out.insert(out.end(), {isright, isAttacking, isSkill1, isSkill2, isSkill3, isSkill33, chuyen, isJump, isJumping,
                           isGun, isMachine, isMove, isSwap, isFocus, isJumpAtk, numberAttack, crrTime});
    return out;
}

bool PlayerPUN::ApplyStream(const NetArgs& in, int sender) {
    std::string why = engine::net::CheckArgs(StreamSchema(), in);
    if (why.empty() && in[kHealth].AsFloat() > in[kMaxHealth].AsFloat()) why = "health above its maximum";
    if (!why.empty()) {
        refusals_.Refuse("co-op fighter " + std::to_string(ViewId()), "stream", sender, why);
        return false;
    }
    std::size_t k = 0;
    auto i = [&] { return in[k++].AsInt(); };
    auto f = [&] { return in[k++].AsFloat(); };
    auto b = [&] { return in[k++].AsBool(); };
    idGun = i(), idWp = i(), isAttack = b(), Run = i(), countSkill = i(), countBullet = i();
    damagePlayer = i(), damageSkin = i(), damagePlayerGun = i(), damagePlayerWp = i(), percentDmg = i();
    maxEff = i(), maxBulletGun = f(), HealthMaxPlayer = f(), healthSkin = f(), currentHealth = f();
    percentHp = f(), distance = f(), isright = b(), isAttacking = b(), isSkill1 = b(), isSkill2 = b();
    isSkill3 = b(), isSkill33 = b(), chuyen = b(), isJump = b(), isJumping = b(), isGun = b(), isMachine = b();
    isMove = b(), isSwap = b(), isFocus = b(), isJumpAtk = b(), numberAttack = i(), crrTime = f();
    // The melee figure the frame keeps is the streamed one (this copy has no soul sword of its own).
    curDamagePlayerWp = damagePlayerWp;
    ShowStreamedForm();
    const float x = f(), y = f(), vx = f(), vy = f();
    target_ = engine::Vector2{x, y};
    targetVelocity_ = {vx, vy};
    shotsSpent = i();
    return true;
}

void PlayerPUN::ShowStreamedForm() {
    // Skills 2 and 3 put the gun away on the owner alone: the stream's isGun brings this copy's form along.
    engine::GameObject* gun = playerchild[1].get();
    engine::GameObject* melee = playerchild[0].get();
    if (!gun || !melee || gun->activeSelf() == isGun) return;
    gun->SetActive(isGun);
    melee->SetActive(!isGun);
    if (systemBullet) systemBullet->SetActive(isGun);
    DisPlayer();
    OnPlayer();
    FlipPlayer();
}

void PlayerPUN::ObserveStream() {
    engine::net::NetworkView* view = View();
    if (!view) return;
    // The view's own check is the same schema; the health cross-check and the log are ApplyStream's.
    view->Observe(
        std::vector<ArgSpec>(StreamSchema().size(), ArgSpec::AnyValue()),
        [this](NetArgs& out) {
            out = StreamValues();
            const engine::Vector3 p = transform()->position();
            const engine::Vector2 v = rigi ? rigi->velocity() : engine::Vector2{};
            out.insert(out.end(), {p.x, p.y, v.x, v.y, shotsSpent});
        },
        [this](const NetArgs& in, const CallInfo& info) { ApplyStream(in, info.senderActor); });
}

void PlayerPUN::Update() {
    // The owner's position first, so that the frame's bounds hold for it too.
    if (!IsMine()) {
        FollowOwner();
        LiftLabelsOverOwn();
    }
    PlayerController::Update();
    if (IsMine() && countBullet < lastBullets_) shotsSpent += lastBullets_ - countBullet;
    lastBullets_ = countBullet;
}

// The fighters pass through each other, so on this screen the partner's name and ammunition row stand a row above
// the own fighter's while the two stand together: neither covers the other.
void PlayerPUN::LiftLabelsOverOwn() {
    const PlayerPUN* own = nullptr;
    for (const PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
        if (f->IsMine()) own = f;
    const bool together = own && std::fabs(own->transform()->position().x - transform()->position().x) < kLabelsApart;
    const float lift = together ? kLabelLift : 0.f;
    // A write of the height a label already has moves nothing.
    const auto place = [](engine::Transform& t, float y) {
        const engine::Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, y, p.z});
    };
    if (engine::TextMesh* text = txtPlayerName.get()) place(*text->transform(), nameY_ + lift);
    if (engine::GameObject* icon = bulletGunAll[0].get(); icon && icon->transform().parent())
        place(*icon->transform().parent(), iconsY_ + lift);
}

void PlayerPUN::FollowOwner() {
    if (!target_) return;
    engine::Vector3 p = transform()->position();
    const engine::Vector2 t = *target_;
    if (std::fabs(t.x - p.x) > kSnapBeyond || std::fabs(t.y - p.y) > kSnapBeyond) {
        p.x = t.x;
        p.y = t.y;
        if (rigi) rigi->SetVelocity(targetVelocity_);
    } else {
        p.x += (t.x - p.x) * std::min(1.f, kCloseIn * engine::Time::deltaTime);
    }
    transform()->SetPosition(p);
}
