/*
 * Turns a co-op fighter's attack events into projectiles and effects. A networked shot goes in two
 * steps: the public method sends a call with a freshly allocated view id, and the registered
 * receiver builds the projectile on each client from that client's own copy of the fighter (place,
 * facing, gun, damage). The laser, the second music shot, the electric shot, the clouds and the
 * chuy effect skip the network and are made directly where the method runs. Rows of blades are
 * spaced out by coroutines started on the fighter. Whip blades are also kept in the fighter's
 * slots, because a later recall has to find them and bring them back.
 */
#include "defense/PlayerPUNShots.h"

#include "combat/WeaponTier.h"
#include "defense/BulletPlayerPUN2.h"
#include "defense/CoopCalls.h"
#include "hero/CompleteAnim.h"
#include "hero/HeroCombat.h"
#include "hero/PlayerController.h"
#include "hero/Skill3Xoay.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "shell/AudioController.h"
#include "state/GunKind.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::net::ArgSpec;
using engine::net::CallInfo;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RpcTarget;

constexpr const char* kWhere = "co-op fighter shots";
constexpr float kBulletForce = 550.f;
constexpr float kNoteForce = 400.f;
constexpr float kHammerForce = 450.f;
constexpr float kSpinForce = 800.f;
constexpr float kWhipForce = 800.f;
constexpr float kNoteLife = 0.6f;
constexpr float kCartoucheLife = 3.f;
constexpr float kCartoucheForce = 160.f;
constexpr float kRowGap = 0.05f;
constexpr float kRecallGap = 0.03f;
// A speed, not a duration: the recall tween is speed based, so a blade 7 units away needs 0.2 s.
constexpr float kRecallSpeed = 35.f;
// The Vector3 offsets from here to kSpin are written for a fighter facing right and go through At,
// which turns the x round. The whip and volley starts below are mirrored by their senders instead.
constexpr Vector3 kCartouche{0.2f, 0.7f, 0.f};
constexpr Vector3 kChargeShot{0.7f, 0.7f, 0.f};
constexpr Vector3 kNote{0.f, 0.5f, 0.f};
constexpr Vector3 kElectric{0.f, 0.45f, 0.f};
constexpr Vector3 kHammerShell{1.f, 0.4f, 0.f};
constexpr Vector3 kSpin{0.4f, 1.f, 0.f};
constexpr Vector2 kWhipFrom{1.4f, 2.8f};
// Blade i flies along x = 0.25 * i + 0.05 for every 1 down, so the eight blades run from 0.05 to
// 1.8. A ninth would reach 2.05, past kDirLimit, and its call would be refused; raise the two
// together.
constexpr float kWhipFan = 0.25f;
constexpr float kWhipSteepest = 0.05f;
constexpr float kVolleyX = 0.8f;
constexpr float kVolleyY = 0.8f;
// The farthest a shot may start from its fighter, the steepest a pellet may fly, its strongest push.
constexpr float kOffsetLimit = 4.f;
constexpr float kDirLimit = 2.f;
constexpr float kForceLimit = 1000.f;
constexpr float kAngleLimit = 360.f;
// One shotgun pellet: dy is the rise for one unit forward, force the push along that direction.
// The wider a pellet spreads, the weaker its push.
struct Pellet {
    float dy;
    float force;
};
constexpr Pellet kPellets[] = {{0.f, 650.f},   {0.05f, 580.f}, {-0.05f, 580.f}, {0.1f, 500.f},
                               {-0.1f, 500.f}, {0.15f, 450.f}, {-0.15f, 450.f}};
// The local effects come from the hero's own templates.
constexpr const char* kCartoucheTemplate = "Gun/cartouche";
constexpr const char* kLazeTemplate = "Gun/laze";
constexpr const char* kMusic1Template = "Gun/bulletMusic1";
constexpr const char* kMusic2Template = "Gun/bulletMusic2";
constexpr const char* kElectricTemplate = "Gun/bulletElectric";
constexpr const char* kCloudTemplate = "EffectGP/Skill3Cloud";
constexpr const char* kChuyTemplate = "EffectGP/Skill2Chuy";

// May be null, so callers test the result before playing a sound.
AudioController* Audio() { return AudioController::Instance(); }

// Sets the scale outright instead of negating it: a second call does not turn the object back, and
// a template's own scale is lost.
void Mirror(GameObject& go) { go.transform().SetLocalScale({-1.f, 1.f, 1.f}); }

void Push(GameObject& go, Vector2 force) {
    if (auto* body = go.GetComponent<engine::Rigidbody2D>()) body->AddForce(force);
}

ArgSpec Offset() { return ArgSpec::Position(kOffsetLimit); }
// Directions travel as a Vector3 with z at 0, so they share the position check; the receivers drop
// z again.
ArgSpec Direction() { return ArgSpec::Position(kDirLimit); }

// Serves one fighter. The handlers it registers and the coroutines it starts keep a pointer to it,
// so it has to live as long as they can still run.
class PlayerPUNShots : public CoopShots {
  public:
    explicit PlayerPUNShots(PlayerController& fighter);

    void ShowBulletPistol(Vector3 pos, int sound) override;
    void ShowBulletShotGun() override;
    void ShowbulletLaze(Vector3 pos) override;
    void ShowBulletRM(int type, int hs) override;
    void ShowBulletMusic() override;
    void ShowBulletMusic2() override;
    void ShowBulletElectric() override;
    void ShowBulletHammer() override;
    void ShowSkill3Xoay() override;
    void ShowSkill2Chuy() override;
    void ShowSkill2Double() override;
    void ShowSkill3Cloud() override;
    void ShowSkill1SwordAndShield() override;
    void ShowSkill2Whip() override;
    void Skill2WhipReturn(Vector3 posBack) override;

  private:
    // RUN gets the arguments and the sender once the rule and the view id hold.
    void Register(const std::string& method, CallSender sender, std::vector<ArgSpec> args, int viewArg,
                  std::function<void(const NetArgs&, int sender)> run);
    void Send(const std::string& method, NetArgs args);
    // Called once for each projectile, on the sending side. All copies of a shot then share one
    // id, and a reused id would be refused on arrival.
    int AllocateViewID() const { return engine::net::RoomService::Get().AllocateViewID(); }

    void ShowBulletPistolRpc(Vector3 pos, int sound, int viewID);
    void LoadBullet(Vector3 pos, Vector2 dir, float force);
    void LoadBulletRpc(Vector3 pos, Vector2 dir, float force, int viewID);
    void ShowBulletRMRpc(int type, int hs, int viewID);
    void ShowBulletMusicRpc(int viewID);
    void ShowBulletHammerRpc(int viewID);
    void ShowSkill3XoayRpc(int viewID);
    void ShowSkill2DoubleRpc(int i, int viewID);
    void ShowSkill1SwordAndShieldRpc(int i, int viewID);
    void ShowSkill2WhipRpc(Vector3 pos, Vector2 dir, float angle, int i, int viewID, int sender);
    // METHOD is kept as a bare pointer across the waits, so pass a string literal.
    engine::Routine SendRow(const char* method, int count);
    engine::Routine CloudRow();
    engine::Routine Recall(Vector3 posBack);

    // The receiving copy's place plus OFFSET given for a fighter facing right.
    Vector3 At(Vector3 offset) const;
    const engine::Prefab* Template(const char* path);
    // A networked shot of PATH at AT with the sent view id; null when it cannot be made.
    BulletPlayerPUN2* Make(const char* path, Vector3 at, int viewID, float rotation = 0.f);
    GameObject* MakeLocal(const char* path, Vector3 at);
    void SpendBullet();
    void EjectCartouche();
    void ErrorSound();

    PlayerController& fighter_;
    // Stays null when the fighter carries no view; Send then drops the calls, while the local
    // effects still work.
    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
    // Template paths already reported, so that a missing one is logged once and not at every shot.
    std::set<std::string> missing_;
};

PlayerPUNShots::PlayerPUNShots(PlayerController& fighter) : fighter_(fighter) {
    view_ = fighter.gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) {
        engine::Log::Error("{}: the fighter has no network view; it shoots nothing", kWhere);
        return;
    }
    const ArgSpec view = ArgSpec::ViewId();
    // The number after the argument list is the index of the view id in it, here 2. Adding or
    // moving an argument means changing the list, this index and the a[n] reads together. The
    // method name must match the one given to Send.
    Register("ShowBulletPistolRpc", CallSender::Anyone, {Offset(), ArgSpec::Int(0, 1), view}, 2,
             [this](const NetArgs& a, int) { ShowBulletPistolRpc(a[0].AsVector3(), a[1].AsInt(), a[2].AsInt()); });
    Register("LoadBulletRpc", CallSender::Anyone, {Offset(), Direction(), ArgSpec::Float(0, kForceLimit), view}, 3,
             [this](const NetArgs& a, int) {
                 const Vector3 d = a[1].AsVector3();
                 LoadBulletRpc(a[0].AsVector3(), {d.x, d.y}, a[2].AsFloat(), a[3].AsInt());
             });
    // The range 0 to 2 is what keeps type inside the three entries of kBulletRM, which the
    // receiver indexes without a check of its own.
    Register("ShowBulletRMRpc", CallSender::Anyone, {ArgSpec::Int(0, 2), ArgSpec::Int(0, coop_shots::kMaxHs), view}, 2,
             [this](const NetArgs& a, int) { ShowBulletRMRpc(a[0].AsInt(), a[1].AsInt(), a[2].AsInt()); });
    Register("ShowBulletMusicRpc", CallSender::Anyone, {view}, 0,
             [this](const NetArgs& a, int) { ShowBulletMusicRpc(a[0].AsInt()); });
    Register("ShowBulletHammerRpc", CallSender::Anyone, {view}, 0,
             [this](const NetArgs& a, int) { ShowBulletHammerRpc(a[0].AsInt()); });
    Register("ShowSkill3XoayRpc", CallSender::Anyone, {view}, 0,
             [this](const NetArgs& a, int) { ShowSkill3XoayRpc(a[0].AsInt()); });
    Register("ShowSkill2DoubleRpc", CallSender::Anyone, {ArgSpec::Int(0, coop_shots::kDoubleBlades - 1), view}, 1,
             [this](const NetArgs& a, int) { ShowSkill2DoubleRpc(a[0].AsInt(), a[1].AsInt()); });
    Register("ShowSkill1SwordAndShieldRpc", CallSender::Anyone,
             {ArgSpec::Int(0, coop_shots::kSwordAndShieldBlades - 1), view}, 1,
             [this](const NetArgs& a, int) { ShowSkill1SwordAndShieldRpc(a[0].AsInt(), a[1].AsInt()); });
    // The whip sends a place in the world, not an offset from the fighter, hence the field check
    // in place of Offset. The blade number indexes the fighter's whip slots, so its range guards
    // that access too.
    Register("ShowSkill2WhipRpc", CallSender::Master,
             {coop_calls::FieldPosition(), Direction(), ArgSpec::Float(-kAngleLimit, kAngleLimit),
              ArgSpec::Int(0, coop_shots::kWhipBlades - 1), view},
             4, [this](const NetArgs& a, int sender) {
                 const Vector3 d = a[1].AsVector3();
                 ShowSkill2WhipRpc(a[0].AsVector3(), {d.x, d.y}, a[2].AsFloat(), a[3].AsInt(), a[4].AsInt(), sender);
             });
}

void PlayerPUNShots::Register(const std::string& method, CallSender sender, std::vector<ArgSpec> args, int viewArg,
                              std::function<void(const NetArgs&, int sender)> run) {
    view_->RegisterCall(method, CallRule{sender, std::move(args)},
                        [this, method, viewArg, run = std::move(run)](const NetArgs& a, const CallInfo& info) {
                            const int id = a[static_cast<std::size_t>(viewArg)].AsInt();
                            // Checked before RUN, so a refused id creates nothing and spends no
                            // ammunition.
                            if (!coop_calls::FreshViewOf(id, info.senderActor, refusals_, kWhere, method)) return;
                            run(a, info.senderActor);
                        });
}

void PlayerPUNShots::Send(const std::string& method, NetArgs args) {
    // All includes the sending client: its own projectile comes from the same receiver, and a
    // sender that also made one itself would double the shot.
    if (view_) view_->RPC(method, RpcTarget::All, std::move(args));
}

// Uses the facing and place at the moment of the call. With the fighter at x = 10 and an offset of
// 0.7, the result is 10.7 facing right and 9.3 facing left.
Vector3 PlayerPUNShots::At(Vector3 offset) const {
    const Vector3 at = fighter_.transform()->position();
    return {at.x + (fighter_.isright ? offset.x : -offset.x), at.y + offset.y, at.z + offset.z};
}

const engine::Prefab* PlayerPUNShots::Template(const char* path) {
    if (engine::Resources::Exists(path)) return engine::Resources::Load(path);
    // insert reports true only for a path not yet in the set, which limits the log to the first
    // failure.
    if (missing_.insert(path).second) engine::Log::Error("{}: no template \"{}\"; nothing made", kWhere, path);
    return nullptr;
}

// Every networked projectile is built here. The caller gets null when the template is missing,
// cannot be instantiated or has no BulletPlayerPUN2, and must test for it before setting force or
// damage.
BulletPlayerPUN2* PlayerPUNShots::Make(const char* path, Vector3 at, int viewID, float rotation) {
    const engine::Prefab* prefab = Template(path);
    GameObject* go = prefab ? engine::Instantiate(prefab, at, rotation) : nullptr;
    if (!go) return nullptr;
    auto* shot = go->GetComponent<BulletPlayerPUN2>();
    if (!shot) {
        engine::Log::Error("{}: \"{}\" carries no co-op projectile; removed", kWhere, path);
        // Without the component nothing could give the object its view id or damage, so it is not
        // left in the scene.
        engine::Destroy(go);
        return nullptr;
    }
    shot->SetViewID(viewID);
    return shot;
}

// Makes an object on this client alone, with no view id; the other client sees nothing of it.
GameObject* PlayerPUNShots::MakeLocal(const char* path, Vector3 at) {
    const engine::Prefab* prefab = Template(path);
    return prefab ? engine::Instantiate(prefab, at) : nullptr;
}

void PlayerPUNShots::SpendBullet() {
    // With isPower set, shots are free. Otherwise the drop in countBullet is also what the owner's
    // frame adds to shotsSpent for the state stream.
    if (!fighter_.isPower) --fighter_.countBullet;
}

void PlayerPUNShots::ErrorSound() {
    if (AudioController* audio = Audio()) audio->SoundErrorGun();
}

void PlayerPUNShots::ShowBulletPistol(Vector3 pos, int sound) {
    Send("ShowBulletPistolRpc", {pos, sound, AllocateViewID()});
}

// Ammunition is tested and spent here and not in the sender, so each copy decides by its own
// countBullet when the call arrives. An empty gun gives the error sound and no projectile.
void PlayerPUNShots::ShowBulletPistolRpc(Vector3 pos, int sound, int viewID) {
    if (fighter_.countBullet <= 0) {
        ErrorSound();
        return;
    }
    const int gun = fighter_.idGun;
    // A sound of 0 plays the gun's shot; 1 leaves it out.
    if (sound == 0) HeroCombat::SoundPistolShot(gun);
    if (BulletPlayerPUN2* shot =
            Make(gun == GunKind::kSniperRifle ? coop_shots::kBullet2 : coop_shots::kBullet1, At(pos), viewID)) {
        GameObject& go = *shot->gameObject();
        Push(go, {fighter_.isright ? kBulletForce : -kBulletForce, 0.f});
        // Flipped when facing right, the reverse of the charge shot and the laser. The condition
        // goes with the way each template is drawn, so do not unify them.
        if (fighter_.isright) Mirror(go);
        shot->damageBullet = fighter_.damagePlayerGun;
        // The machine gun's bullet keeps its template's code.
        if (gun != GunKind::kMachine) shot->type = gun;
    }
    // The casing and the spent bullet do not depend on the projectile: both happen even when Make
    // returned null.
    if (gun == GunKind::kMachine) EjectCartouche();
    SpendBullet();
}

void PlayerPUNShots::EjectCartouche() {
    const float rotation = static_cast<float>(engine::Random::Range(10, 360));
    const engine::Prefab* prefab = Template(kCartoucheTemplate);
    GameObject* go = prefab ? engine::Instantiate(prefab, At(kCartouche), rotation) : nullptr;
    if (!go) return;
    // The push is 64 at most to either side and 160 to 240 upwards. The random values are drawn
    // locally, so the casing tumbles differently on each client.
    Push(*go, Vector2{engine::Random::Range(-0.4f, 0.4f), engine::Random::Range(1.f, 1.5f)} * kCartoucheForce);
    engine::Destroy(go, kCartoucheLife);
}

// The volley costs one bullet but sends seven calls, so ammunition is tested and spent here; done
// in the receiver it would be charged for each pellet.
void PlayerPUNShots::ShowBulletShotGun() {
    if (fighter_.countBullet <= 0) {
        ErrorSound();
        return;
    }
    if (AudioController* audio = Audio()) audio->SoundGun3();
    const float a = fighter_.isright ? 1.f : -1.f;
    // Place and direction are mirrored before sending, which is why the receiver adds the offset
    // as it stands and does not use At. Each pellet has its own call and view id.
    for (const Pellet& p : kPellets)
        LoadBullet({a * kVolleyX, kVolleyY, 0.f}, {a, p.dy}, p.force);
    SpendBullet();
}

void PlayerPUNShots::LoadBullet(Vector3 pos, Vector2 dir, float force) {
    Send("LoadBulletRpc", {pos, Vector3{dir.x, dir.y, 0.f}, force, AllocateViewID()});
}

// The rotation carries the facing: a pellet along (1, 0.1) is turned to about 5.7 degrees, one
// along (-1, 0.1) to about 174.3. Mirror is therefore applied for both facings.
void PlayerPUNShots::LoadBulletRpc(Vector3 pos, Vector2 dir, float force, int viewID) {
    const float rotation = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
    BulletPlayerPUN2* shot = Make(coop_shots::kBullet1, fighter_.transform()->position() + pos, viewID, rotation);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    // The direction is not normalized, so the forward push equals force exactly: (1, 0.15) at 450
    // gives 450 forward and 67.5 up.
    Push(go, dir * force);
    Mirror(go);
    shot->damageBullet = fighter_.damagePlayerGun;
    shot->type = fighter_.idGun;
}

void PlayerPUNShots::ShowbulletLaze(Vector3 pos) {
    if (fighter_.countBullet <= 0) {
        ErrorSound();
        return;
    }
    if (AudioController* audio = Audio()) audio->SoundGun5();
    if (GameObject* go = MakeLocal(kLazeTemplate, At(pos))) {
        // Mirrored before it gets a parent, because Mirror writes the local scale, which under the
        // fighter would be combined with the fighter's own. Parenting then keeps the world
        // placement, and the beam moves along with the fighter.
        if (!fighter_.isright) Mirror(*go);
        go->transform().SetParent(fighter_.transform(), true);
        if (auto* beam = go->GetComponent<CompleteAnim>()) {
            beam->isR = fighter_.isright;
            beam->damage = fighter_.damagePlayerGun / 2;
        }
    }
    SpendBullet();
}

void PlayerPUNShots::ShowBulletRM(int type, int hs) { Send("ShowBulletRMRpc", {type, hs, AllocateViewID()}); }

void PlayerPUNShots::ShowBulletRMRpc(int type, int hs, int viewID) {
    if (AudioController* audio = Audio()) {
        if (type == 0 || type == 1)
            audio->SoundGun6();
        else
            audio->SoundGun6Special();
    }
    BulletPlayerPUN2* shot = Make(coop_shots::kBulletRM[type], At(kChargeShot), viewID);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    Push(go, {fighter_.isright ? kBulletForce : -kBulletForce, 0.f});
    if (!fighter_.isright) Mirror(go);
    // Each unit of hs adds half the gun's damage: 100 with hs 3 gives 150, and hs 10 gives five
    // times the base. The product is formed in 64 bits so that it cannot overflow before the
    // division.
    shot->damageBullet = static_cast<int>(static_cast<int64_t>(fighter_.damagePlayerGun) * hs / 2);
}

void PlayerPUNShots::ShowBulletMusic() { Send("ShowBulletMusicRpc", {AllocateViewID()}); }

void PlayerPUNShots::ShowBulletMusicRpc(int viewID) {
    // Taken once, so that the visible note and the hidden bullet start from the same point; both
    // are also removed after kNoteLife.
    const Vector3 at = At(kNote);
    GameObject* note = MakeLocal(kMusic1Template, at);
    // The note's particles fly the way the fighter faces.
    if (note && !fighter_.isright) Mirror(*note);
    if (note) engine::Destroy(note, kNoteLife);
    BulletPlayerPUN2* shot = Make(coop_shots::kBullet1, at, viewID);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    // Only the note shows; the bullet under it carries the hit.
    if (auto* sprite = go.GetComponent<engine::Sprite>()) sprite->SetColor({1.f, 1.f, 1.f, 0.f});
    Push(go, {fighter_.isright ? kNoteForce : -kNoteForce, 0.f});
    shot->damageBullet = fighter_.damagePlayerGun;
    shot->type = 3;
    engine::Destroy(&go, kNoteLife);
}

void PlayerPUNShots::ShowBulletMusic2() {
    GameObject* go = MakeLocal(kMusic2Template, At(kNote));
    if (go && !fighter_.isright) Mirror(*go);
    // Stored even when null, so a failed creation leaves no stale object behind in the field. The
    // electric shot does the same with its own field.
    fighter_.music = go;
}

void PlayerPUNShots::ShowBulletElectric() {
    GameObject* go = MakeLocal(kElectricTemplate, At(kElectric));
    if (go && !fighter_.isright) Mirror(*go);
    fighter_.electric = go;
}

void PlayerPUNShots::ShowBulletHammer() { Send("ShowBulletHammerRpc", {AllocateViewID()}); }

void PlayerPUNShots::ShowBulletHammerRpc(int viewID) {
    BulletPlayerPUN2* shot = Make(coop_shots::kBulletHammer, At(kHammerShell), viewID);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    Push(go, {fighter_.isright ? kHammerForce : -kHammerForce, 0.f});
    if (fighter_.isright) Mirror(go);
    // From here on the damage comes from the melee weapon figure, not from the gun's.
    shot->damageBullet = fighter_.damagePlayerWp;
}

void PlayerPUNShots::ShowSkill3Xoay() { Send("ShowSkill3XoayRpc", {AllocateViewID()}); }

void PlayerPUNShots::ShowSkill3XoayRpc(int viewID) {
    BulletPlayerPUN2* shot = Make(coop_shots::kSkill3Xoay, At(kSpin), viewID);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    if (auto* look = go.GetComponent<Skill3Xoay>())
        look->indexXoay = WeaponTier(static_cast<std::size_t>(fighter_.idWp));
    Push(go, {fighter_.isright ? kSpinForce : -kSpinForce, 0.f});
    shot->damageBullet = 3 * fighter_.damagePlayerWp;
}

void PlayerPUNShots::ShowSkill2Chuy() {
    if (GameObject* go = MakeLocal(kChuyTemplate, fighter_.transform()->position()))
        if (auto* effect = go->GetComponent<CompleteAnim>()) effect->damage = 4 * fighter_.damagePlayerWp;
}

void PlayerPUNShots::ShowSkill2Double() {
    fighter_.StartCoroutine(SendRow("ShowSkill2DoubleRpc", coop_shots::kDoubleBlades));
}

void PlayerPUNShots::ShowSkill1SwordAndShield() {
    fighter_.StartCoroutine(SendRow("ShowSkill1SwordAndShieldRpc", coop_shots::kSwordAndShieldBlades));
}

// Waits before the first blade too, so seven blades go out from 0.05 s to about 0.35 s after the
// start. Each gets its id when it is sent, and its receiver places it from where the fighter
// stands by then, so the row follows a moving fighter.
engine::Routine PlayerPUNShots::SendRow(const char* method, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::Wait(kRowGap);
        if (AudioController* audio = Audio()) audio->SoundCloudSkill3();
        Send(method, {i, AllocateViewID()});
    }
}

void PlayerPUNShots::ShowSkill2DoubleRpc(int i, int viewID) {
    BulletPlayerPUN2* shot =
        Make(coop_shots::kSkill2Double, At({0.7f * static_cast<float>(i) + 0.5f, 0.f, 0.f}), viewID);
    if (!shot) return;
    if (!fighter_.isright) Mirror(*shot->gameObject());
    // Multiplied before dividing, since 3 / 2 alone would be 1 in integers: a weapon figure of 25
    // gives 37.
    shot->damageBullet = fighter_.damagePlayerWp * 3 / 2;
}

void PlayerPUNShots::ShowSkill1SwordAndShieldRpc(int i, int viewID) {
    BulletPlayerPUN2* shot =
        Make(coop_shots::kSkill1SwordAndShield, At({0.7f * static_cast<float>(i) + 1.5f, 0.f, 0.f}), viewID);
    if (shot) shot->damageBullet = fighter_.damagePlayerWp * 3 / 2;
}

void PlayerPUNShots::ShowSkill3Cloud() { fighter_.StartCoroutine(CloudRow()); }

engine::Routine PlayerPUNShots::CloudRow() {
    for (int i = 0; i < 4; ++i) {
        co_await engine::Wait(kRowGap);
        if (AudioController* audio = Audio()) audio->SoundCloudSkill3();
        GameObject* go = MakeLocal(kCloudTemplate, At({static_cast<float>(i) + 0.8f, 0.f, 0.f}));
        // Gives up this cloud only; the others of the four, at 0.8, 1.8, 2.8 and 3.8, still get
        // their turn.
        if (!go) continue;
        if (!fighter_.isright) Mirror(*go);
        if (auto* effect = go->GetComponent<CompleteAnim>()) effect->damage = 2 * fighter_.damagePlayerWp;
    }
}

void PlayerPUNShots::ShowSkill2Whip() {
    // The event can fire on either client, but one set of blades is wanted and the receivers take
    // this call from the master alone.
    if (!engine::net::RoomService::Get().IsMasterClient()) return;
    const float side = fighter_.isright ? 1.f : -1.f;
    const Vector3 from = fighter_.transform()->position() + Vector3{side * kWhipFrom.x, kWhipFrom.y, 0.f};
    for (int i = 0; i < coop_shots::kWhipBlades; ++i) {
        const Vector2 dir{side * (kWhipFan * static_cast<float>(i) + kWhipSteepest), -1.f};
        // Facing right, the first blade points about 87 degrees below the horizontal and the last
        // about 29, so the fan opens forward from nearly straight down.
        const float angle = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
        Send("ShowSkill2WhipRpc", {from, Vector3{dir.x, dir.y, 0.f}, angle, i, AllocateViewID()});
    }
}

void PlayerPUNShots::ShowSkill2WhipRpc(Vector3 pos, Vector2 dir, float angle, int i, int viewID, int sender) {
    // The range check lets a zero vector through, and it has no direction to normalize for the
    // push below.
    if (dir.x == 0.f && dir.y == 0.f) {
        refusals_.Refuse(kWhere, "ShowSkill2WhipRpc", sender, "a blade without a direction");
        return;
    }
    auto& slot = fighter_._sk2Whip[static_cast<std::size_t>(i)];
    // A blade still in the slot would lie there for good, cutting every enemy that walks by.
    if (GameObject* old = slot.get()) engine::Destroy(old);
    // Emptied before the new blade is made, so that a failed Make leaves an empty slot, which
    // Recall knows how to pass over.
    slot.reset();
    BulletPlayerPUN2* shot = Make(coop_shots::kSkill2Whip, pos, viewID, angle);
    if (!shot) return;
    GameObject& go = *shot->gameObject();
    slot = &go;
    // Normalized, unlike the pellets: the flat blades have longer direction vectors but get the
    // same push of 800 as the steep ones.
    Push(go, dir.normalized() * kWhipForce);
    shot->damageBullet = fighter_.damagePlayerWp * 3 / 2;
}

void PlayerPUNShots::Skill2WhipReturn(Vector3 posBack) { fighter_.StartCoroutine(Recall(posBack)); }

// Calls the blades back to POSBACK from the last slot down to slot 0, one every 0.03 s, so slot 0
// sets off after about 0.24 s. The final cleanup hangs on slot 0 alone; changing the order means
// moving that condition as well.
engine::Routine PlayerPUNShots::Recall(Vector3 posBack) {
    for (int i = coop_shots::kWhipBlades - 1; i >= 0; --i) {
        co_await engine::Wait(kRecallGap);
        // Looked up after the wait, since a blade may have gone in the meantime.
        GameObject* blade = fighter_._sk2Whip[static_cast<std::size_t>(i)].get();
        if (!blade) {
            // Without a blade in the last slot nothing would take the others away.
            if (i == 0) fighter_.DestroyBullet();
            continue;
        }
        // Stops the flight first; otherwise the body's velocity would keep pulling the blade off
        // the tween's path.
        if (auto* body = blade->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({});
        auto move = engine::Tween::Move(&blade->transform(), posBack, kRecallSpeed)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::Linear);
        if (i == 0)
            move.OnComplete([this, owner = engine::WeakRef<GameObject>(fighter_.gameObject())] {
                // The fighter may be destroyed while the blade is still travelling; the weak
                // reference is tested before fighter_ is touched.
                if (owner) fighter_.DestroyBullet();
            });
    }
}

} // namespace

// The caller owns the maker, which keeps a reference to FIGHTER and must not be used after it is
// gone. Construction already registers the receivers on the view.
std::unique_ptr<CoopShots> MakePlayerPUNShots(PlayerController& fighter) {
    return std::make_unique<PlayerPUNShots>(fighter);
}
