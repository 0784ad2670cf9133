/*
 * Turns the arena fighter's attack events into bullets, beams, skill rows and effects. Networked
 * shots are created by Make, which works on the owner's copy alone, and then given damage and a
 * parent by Arm; sounds and some purely local effects run on whichever copy plays the event. The
 * hammer shell goes another way: the owner reserves a view id and sends it, and each copy builds
 * its own shell under that id. Facing, damage and bullet count are read from the fighter that
 * Awake finds, so Awake must come before any shot.
 */
#include "arena/PlayerArenaShots.h"

#include "arena/ArenaShotLaunch.h"
#include "arena/PhotonDestroyTimeBullet.h"
#include "arena/PlayerArena.h"
#include "combat/BulletController.h"
#include "hero/CompleteAnim.h"
#include "hero/HeroCombat.h"
#include "hero/ShieldSkillController.h"
#include "hero/Skill3Xoay.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

using engine::net::NetworkView;
using engine::net::RoomService;

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr engine::Vector2 kShotGunOffset{0.8f, 0.8f};
constexpr engine::Vector2 kChargeOffset{0.7f, 0.7f};
constexpr engine::Vector2 kSpinOffset{0.4f, 1.f};
constexpr float kNoteY = 0.5f;
constexpr float kWallX = 0.5f;

struct Pellet {
    float dy, force;
};
// One shell's pellets: the straight one is pushed hardest, and the push weakens as the tilt grows,
// equally upwards and downwards.
constexpr Pellet kPellets[] = {{0.f, 650.f},   {0.05f, 580.f}, {-0.05f, 580.f}, {0.1f, 500.f},
                               {-0.1f, 500.f}, {0.15f, 450.f}, {-0.15f, 450.f}};

} // namespace

// Links both ways: the fighter gets this pointer too, through which Gun6 ends the music.
void PlayerArenaShots::Awake() {
    fighter_ = GetComponent<PlayerArena>();
    if (fighter_)
        fighter_->shots = this;
    else
        engine::Log::Error("arena shots on \"{}\" without a fighter; nothing is fired", gameObject()->name());
}

bool PlayerArenaShots::Local() const { return fighter_ && fighter_->IsMine(); }

// Needs fighter_, so callers test it first. An empty gun gives the error sound and no shot.
bool PlayerArenaShots::HasBullet() {
    if (fighter_->countBullet > 0) return true;
    HeroCombat::PlaySound("SoundErrorGun");
    return false;
}

void PlayerArenaShots::SpendBullet() {
    // While isPower is set, shots cost nothing, though HasBullet still asks for at least one
    // bullet.
    if (!fighter_->isPower) --fighter_->countBullet;
}

engine::Vector3 PlayerArenaShots::Mirrored(engine::Vector2 offset) const {
    const engine::Vector3 p = transform()->position();
    return {p.x + (fighter_->isright ? offset.x : -offset.x), p.y + offset.y, p.z};
}

// Returns null on every copy but the owner's and also when the room refuses, so callers must
// expect null. Push and mirroring travel in the instantiation data, because the other clients
// build the object without running this code.
engine::GameObject* PlayerArenaShots::Make(const std::string& name, engine::Vector3 at, float rotation,
                                           engine::Vector2 force, bool mirrored) {
    if (!Local()) return nullptr;
    engine::GameObject* go =
        RoomService::Get().Instantiate(kPrefix + name, at, rotation, ArenaShotLaunch::Data(force, mirrored));
    if (!go)
        engine::Log::Warn("arena fighter {}: \"{}\" was not made", fighter_->ViewId(), name);
    else
        ++shots;
    return go;
}

// Takes null, so the result of Make can be passed straight in. The fields are set on this client's
// object and are not sent from here. With keepType the bullet keeps the type it was created with.
void PlayerArenaShots::Arm(engine::GameObject* go, int damage, int type, bool keepType) {
    if (!go) return;
    if (auto* shot = go->GetComponent<BulletController>()) {
        shot->damageBullet = damage;
        shot->_parent = fighter_->gameObject();
        if (!keepType) shot->type = type;
    } else if (auto* effect = go->GetComponent<CompleteAnim>()) {
        effect->damage = damage;
        effect->_parent = fighter_->gameObject();
    }
}

void PlayerArenaShots::CallBulletPistol(engine::Vector2 pos, bool silent) {
    if (!fighter_ || !HasBullet()) return;
    const int gun = fighter_->idGun;
    // The sound comes before the owner test so that the other copies play it too. They leave
    // before SpendBullet, so the pistol's count falls here on the owner's copy.
    if (!silent) HeroCombat::PlaySound(gun == 0 ? "SoundGun1" : gun == 1 ? "SoundGun2" : "SoundGun4");
    if (!Local()) return;
    const bool right = fighter_->isright;
    engine::GameObject* go =
        Make(gun == 3 ? "bullet2" : "bullet1", Mirrored(pos), 0.f, {right ? kShotForce : -kShotForce, 0.f}, right);
    Arm(go, fighter_->damagePlayerGun, gun, false);
    SpendBullet();
}

void PlayerArenaShots::ShowBulletShotGun() {
    if (!fighter_ || !HasBullet()) return;
    HeroCombat::PlaySound("SoundGun3");
    const float s = fighter_->isright ? 1.f : -1.f;
    // The side is already in the offset and the direction, which is why LoadBullet adds the
    // position as it is; passing it through Mirrored would flip it back. All seven pellets cost
    // one bullet.
    for (const Pellet& p : kPellets)
        LoadBullet({s * kShotGunOffset.x, kShotGunOffset.y}, {s, p.dy}, p.force);
    SpendBullet();
}

// The angle comes from the direction, so a level shot to the left is turned by 180 degrees. The
// push is the direction times the force: {1, 0.1} at 500 gives {500, 50}.
void PlayerArenaShots::LoadBullet(engine::Vector2 pos, engine::Vector2 dir, float force) {
    if (!Local()) return;
    const float angle = std::atan2(dir.y, dir.x) * kRadToDeg;
    const engine::Vector3 p = transform()->position();
    engine::GameObject* go = Make("bullet1", {p.x + pos.x, p.y + pos.y, p.z}, angle, dir * force, true);
    Arm(go, fighter_->damagePlayerGun, fighter_->idGun, false);
}

void PlayerArenaShots::ShowbulletLaze(engine::Vector2 pos) {
    if (!fighter_ || !HasBullet()) return;
    HeroCombat::PlaySound("SoundGun5");
    const engine::Vector3 at = Mirrored(pos);
    if (engine::GameObject* go = Make("bulletlaze", at, 0.f, {}, false)) {
        // Whole-number halving: a gun damage of 25 gives the beam 12.
        Arm(go, fighter_->damagePlayerGun / 2, 0, true);
        if (auto* beam = go->GetComponent<CompleteAnim>()) beam->isR = fighter_->isright;
    }
    // The visible beam is a local object on each copy, hung on the fighter so that it moves along;
    // the networked object above carries the damage.
    if (laze) {
        if (engine::GameObject* look = engine::Instantiate(laze, at, 0.f, transform())) {
            if (!fighter_->isright) {
                const engine::Vector3 sc = look->transform().localScale();
                look->transform().SetLocalScale({-std::abs(sc.x), sc.y, sc.z});
            }
            engine::Destroy(look, kLazeLookTime);
        }
    }
    SpendBullet();
}

// Type 0 is the first level, 1 the second and any other value the third. Multiplying before
// halving keeps the odd half: hs 3 with damage 25 gives 37, not 36. The charged shot neither
// checks nor spends bullets.
void PlayerArenaShots::ShowBulletRM(int type, int hs) {
    if (!fighter_) return;
    HeroCombat::PlaySound("SoundGun6");
    const char* name = type == 1 ? "bulletRMlv2" : type == 0 ? "bulletRMlv1" : "bulletRMlv3";
    const bool right = fighter_->isright;
    engine::GameObject* go = Make(name, Mirrored(kChargeOffset), 0.f, {right ? kShotForce : -kShotForce, 0.f}, !right);
    Arm(go, hs * fighter_->damagePlayerGun / 2, 0, true);
}

// Makes two networked objects: a standing visual with a set lifetime, which gets no damage, and a
// pushed bullet that carries the damage. If the visual fails, the bullet is still fired.
void PlayerArenaShots::ShowBulletMusic() {
    if (!Local()) return;
    const bool right = fighter_->isright;
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 at{p.x, p.y + kNoteY, p.z};
    if (engine::GameObject* visual = Make("musicAttack1", at, right ? 0.f : 180.f, {}, false)) {
        if (auto* timed = visual->GetComponent<PhotonDestroyTimeBullet>()) timed->DestroyTime(kNoteVisualTime);
    }
    engine::GameObject* note = Make("bullet1", at, 0.f, {right ? kNoteForce : -kNoteForce, 0.f}, false);
    if (!note) return;
    if (auto* view = note->GetComponent<NetworkView>()) view->RPC("SetColorAlpha", engine::net::RpcTarget::All);
    Arm(note, fighter_->damagePlayerGun, 3, false);
}

void PlayerArenaShots::ShowBulletMusic2() {
    if (!Local()) return;
    // The previous beam must go first, since music and localMusicID hold just one and the old one
    // could no longer be found by EndMusic.
    EndMusic();
    const bool right = fighter_->isright;
    const engine::Vector3 p = transform()->position();
    engine::GameObject* go = Make("musicAttack2", {p.x, p.y + kNoteY, p.z}, right ? 0.f : 180.f, {}, false);
    music = go;
    const auto* view = go ? go->GetComponent<NetworkView>() : nullptr;
    localMusicID = view ? view->viewID() : 0;
}

void PlayerArenaShots::EndMusic() {
    // Only the beam this fighter made: its id may belong to another object once the ids wrap.
    if (engine::GameObject* go = music.get()) {
        const auto* view = go->GetComponent<NetworkView>();
        if (view && view->viewID() == localMusicID && view->IsMine()) RoomService::Get().Destroy(go);
    }
    music = nullptr;
    localMusicID = 0;
}

// The damage handed in is ignored; each skill works out its own from the fighter. The shield wall
// and unknown kinds return early, so they do not count as a skill round.
void PlayerArenaShots::WeaponSkill(WeaponSkillKind kind, int) {
    if (!fighter_) return;
    switch (kind) {
    case WeaponSkillKind::ShieldSpecial:
        ShowShieldWall();
        return;
    case WeaponSkillKind::ShowSkill3Xoay:
        ShowSkill3Xoay();
        break;
    case WeaponSkillKind::ShowSkill1SwordAndShield:
        StartCoroutine(ShowSkill1SwordAndShield());
        break;
    case WeaponSkillKind::ShowSkill2Double:
        StartCoroutine(ShowSkill2Double());
        break;
    case WeaponSkillKind::ShowSkill3Cloud:
        StartCoroutine(ShowSkill3Cloud());
        break;
    case WeaponSkillKind::ShowSkill2Chuy:
        ShowSkill2Chuy();
        break;
    default:
        return;
    }
    if (Local()) ++skillRounds;
}

void PlayerArenaShots::ShowSkill3Xoay() {
    const bool right = fighter_->isright;
    engine::GameObject* go =
        Make("Skill3Xoay", Mirrored(kSpinOffset), 0.f, {right ? kSpinForce : -kSpinForce, 0.f}, false);
    if (!go) return;
    if (auto* look = go->GetComponent<Skill3Xoay>()) look->indexXoay = 0;
    // One and a half times the weapon damage, cut to a whole number: 25 gives 37.
    Arm(go, static_cast<int>(static_cast<float>(fighter_->damagePlayerWp) * 1.5f), 0, true);
}

// Waits before each piece, so even the first comes kRowGap after the start. Position and facing
// are read again for every piece, so a fighter that turns midway lays the rest on the other side,
// while the damage stays as it was at the start. name is kept as a pointer across the waits, so it
// must outlive the row, as the literals passed here do.
engine::Routine PlayerArenaShots::SkillRow(const char* name, int count, float first, float gap, bool mirrorLeft,
                                           int damage) {
    for (int i = 0; i < count; ++i) {
        co_await engine::Wait(kRowGap);
        HeroCombat::PlaySound("SoundCloudSkill3");
        const bool right = fighter_->isright;
        engine::GameObject* go =
            Make(name, Mirrored({first + gap * static_cast<float>(i), 0.f}), 0.f, {}, mirrorLeft && !right);
        Arm(go, damage, 0, true);
    }
}

engine::Routine PlayerArenaShots::ShowSkill1SwordAndShield() {
    // Pieces stand at 1.5, 2.2, 2.9 and 3.6 in front of the fighter.
    return SkillRow("SkillSwordAndShield", 4, 1.5f, 0.7f, false, fighter_->damagePlayerWp * 3 / 2);
}

engine::Routine PlayerArenaShots::ShowSkill2Double() {
    // Seven pieces, from 0.5 to 4.7 ahead.
    return SkillRow("SkillKiemDoi", 7, 0.5f, 0.7f, true, fighter_->damagePlayerWp * 3 / 2);
}

engine::Routine PlayerArenaShots::ShowSkill3Cloud() {
    return SkillRow("SkillCloud", 4, 0.8f, 1.f, true, fighter_->damagePlayerWp * 2);
}

// The wall is a plain local object on each copy that plays the skill, not a networked one. It is
// told its team instead of being armed with damage. Negating the absolute scale gives the same
// facing whatever sign the scale had.
void PlayerArenaShots::ShowShieldWall() {
    const bool right = fighter_->isright;
    const engine::Vector3 p = transform()->position();
    engine::GameObject* wall = engine::Instantiate("ShieldSpecial", {p.x + (right ? kWallX : -kWallX), p.y, p.z});
    if (!wall) return;
    if (right) {
        const engine::Vector3 s = wall->transform().localScale();
        wall->transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
    }
    if (auto* shield = wall->GetComponent<ShieldSkillController>()) shield->team = fighter_->team;
}

void PlayerArenaShots::ShowBulletHammer() {
    // The owner's copy alone tells it, once per skill; every copy's receiver makes the shell.
    if (!Local()) return;
    // An id of 0 means none could be reserved; then nothing is sent and no round is counted.
    const int id = RoomService::Get().AllocateViewID();
    auto* view = fighter_->gameObject()->GetComponent<NetworkView>();
    if (id == 0 || !view) return;
    view->RPC("ShowBulletHammerRpc", engine::net::RpcTarget::All, {id});
    ++skillRounds;
}

void PlayerArenaShots::MakeHammerShell(int viewID) {
    // A view that already has this id means the shell exists, so a repeated message makes no
    // second one.
    if (!fighter_ || RoomService::Get().FindView(viewID)) return;
    const bool right = fighter_->isright;
    engine::World& world = engine::World::Current();
    // The view is set before the shell's components awake, as a network instantiation does.
    world.BeginConstruction();
    engine::GameObject* go = engine::Instantiate(kHammerShell, Mirrored(kShotGunOffset));
    if (go) {
        auto* view = go->GetComponent<NetworkView>();
        // The owner is derived from the id itself, so every copy names the same player without it
        // being sent.
        view->SetOwner(engine::net::ActorOfView(viewID));
        view->SetViewID(viewID);
    }
    // Closes the construction even when no shell was made, so that BeginConstruction is always
    // paired.
    world.EndConstruction();
    if (!go) return;
    if (Local()) ++shots;
    if (right) {
        const engine::Vector3 sc = go->transform().localScale();
        go->transform().SetLocalScale({-std::abs(sc.x), sc.y, sc.z});
    }
    // Each copy pushes its own shell, since no instantiation data carries the force here.
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->AddForce({right ? kShotForce : -kShotForce, 0.f});
    Arm(go, fighter_->damagePlayerWp, 0, true);
}

// Every copy shows the effect and gives it four times the weapon damage, 100 for a weapon of 25.
void PlayerArenaShots::ShowSkill2Chuy() {
    engine::GameObject* go = engine::Instantiate("EffectGP/Skill2Chuy", transform()->position());
    auto* effect = go ? go->GetComponent<CompleteAnim>() : nullptr;
    if (!effect) return;
    effect->damage = 4 * fighter_->damagePlayerWp;
    // Only the owner's client hurts with it, once for all clients.
    if (Local()) effect->_parent = fighter_->gameObject();
}
