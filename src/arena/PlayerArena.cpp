/*
 * Keeps a networked fighter in step between its owner and the copies on other clients. Awake
 * registers the remote calls and the state stream, and Start fills in the loadout unless one was
 * told before. Name, side, country, emotes and action requests travel as calls; figures, position
 * and the action under way travel in the stream. Since a call and a stream update can cross,
 * ReadAction compares request counts before it lets the stream change the running action. Calls
 * are checked on arrival, first by their argument rules and then by their handlers.
 */
#include "arena/PlayerArena.h"

#include "arena/CountryLookup.h"
#include "arena/FlagController.h"
#include "hero/FighterStream.h"
#include "platform/ui/Sprite.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/EnterName.h"
#include "state/Data.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>

using engine::net::ArgSpec;
using engine::net::CallInfo;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::NetworkView;
using engine::net::RoomService;
using engine::net::RpcTarget;

thread_local std::function<void(const std::string&, int, const std::string&, int)> PlayerArena::SetKillLayer;
thread_local std::function<void(int)> PlayerArena::SetCombo;

namespace {
constexpr size_t kMaxName = 64;
// Bounds the numbers that have no narrower range of their own; it is exact both as an int and as a
// float.
constexpr double kHuge = 1.e7;
// The factor travels as the float the attacker drew, so the bounds are those floats.
constexpr double kLeastFactor = 0.9f, kMostFactor = 1.1f;

NetworkView* ViewOf(const engine::Component& c) { return c.gameObject()->GetComponent<NetworkView>(); }
} // namespace

// Zero stands for a fighter without a network view.
int PlayerArena::ViewId() const {
    const NetworkView* view = ViewOf(*this);
    return view ? view->viewID() : 0;
}

// Calls and stream are registered here and not in Start, because an owner's loadout can arrive
// before this copy's first frame.
void PlayerArena::Awake() {
    body_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    hitCollider_ = gameObject()->GetComponent<engine::Collider2D>();
    RegisterCalls();
    ObserveStream();
}

void PlayerArena::RegisterCalls() {
    NetworkView* view = ViewOf(*this);
    if (!view) return;
    const CallRule owner{CallSender::Owner, {}};
    view->RegisterCall("SetName", CallRule{CallSender::Owner, {ArgSpec::String(kMaxName), ArgSpec::Int(0, 1)}},
                       [this](const NetArgs& a, const CallInfo&) {
                           // The argument rule limits only the length; the name rule itself is
                           // applied here, on the receiving client.
                           if (!EnterName::IsAcceptedName(a[0].AsString())) {
                               engine::Log::Warn("arena fighter {}: a name outside the name rule is not shown",
                                                 ViewId());
                               return;
                           }
                           SetName(a[0].AsString(), a[1].AsInt());
                       });
    view->RegisterCall("SetTeamCurrent", CallRule{CallSender::Owner, {ArgSpec::Int(0, 1)}},
                       [this](const NetArgs& a, const CallInfo&) {
                           // The first call fixes the side and a repeat of it passes: after side
                           // 1, another 1 is taken and a 0 is dropped.
                           if (teamSet_ && a[0].AsInt() != team) {
                               engine::Log::Warn("arena fighter {}: its side is set once", ViewId());
                               return;
                           }
                           SetTeamCurrent(a[0].AsInt());
                       });
    view->RegisterCall("ShowNetEmo", CallRule{CallSender::Owner, {ArgSpec::Int(1, kEmoteCount)}},
                       [this](const NetArgs& a, const CallInfo&) { ShowNetEmo(a[0].AsInt()); });
    view->RegisterCall("SetCountry", CallRule{CallSender::Owner, {ArgSpec::String(CountryLookup::kMaxCode)}},
                       [this](const NetArgs& a, const CallInfo&) { SetCountry(a[0].AsString()); });
    // An argument rule cannot depend on another argument, so the index is bounded here by the
    // larger of the skin and melee counts, and the handler narrows it by type: 0 is melee, 1 a
    // gun, 2 a skin.
    view->RegisterCall(
        "FixWeapon",
        CallRule{CallSender::Owner, {ArgSpec::Int(0, 2), ArgSpec::Int(0, std::max(SkinCount(), MeleeCount()) - 1)}},
        [this](const NetArgs& a, const CallInfo&) {
            const int type = a[0].AsInt(), index = a[1].AsInt();
            if (index >= (type == 0 ? MeleeCount() : type == 1 ? kGuns : SkinCount())) {
                engine::Log::Warn("arena fighter {}: no {} {}", ViewId(),
                                  type == 0   ? "melee"
                                  : type == 1 ? "gun"
                                              : "skin",
                                  index);
                return;
            }
            ApplyFixWeapon(type, index);
        });
    // The arguments are, in order, melee, gun, skin (-1 for none), gun form, isFirst, side, name
    // and clipHealthX. OnPlayerEnteredRoom sends them in this same order, so a change to one list
    // needs the same change in the other.
    view->RegisterCall(
        "RefreshData",
        CallRule{CallSender::Owner,
                 {ArgSpec::Int(0, MeleeCount() - 1), ArgSpec::Int(0, kGuns - 1), ArgSpec::Int(-1, SkinCount() - 1),
                  ArgSpec::Bool(), ArgSpec::Bool(), ArgSpec::Int(0, 1), ArgSpec::String(kMaxName),
                  ArgSpec::Float(-kHuge, 0.0)}},
        [this](const NetArgs& a, const CallInfo&) {
            // An owner whose fighter has no name yet refreshes with an empty one: a newcomer came before its side was
            // chosen (the side it sends is then no side at all), or its player has none. Its loadout stands; its side
            // and name are those of their own calls.
            if (a[6].AsString().empty()) {
                RefreshLoadout(a[0].AsInt(), a[1].AsInt(), a[2].AsInt(), a[3].AsBool(), a[4].AsBool(), a[7].AsFloat());
                return;
            }
            // Checked before RefreshData runs, so a refresh that names the wrong side changes
            // nothing, not even the loadout.
            if (teamSet_ && a[5].AsInt() != team) {
                engine::Log::Warn("arena fighter {}: a refresh for another side is dropped", ViewId());
                return;
            }
            if (!EnterName::IsAcceptedName(a[6].AsString())) {
                engine::Log::Warn("arena fighter {}: a refresh with a name outside the name rule is dropped", ViewId());
                return;
            }
            RefreshData(a[0].AsInt(), a[1].AsInt(), a[2].AsInt(), a[3].AsBool(), a[4].AsBool(), a[5].AsInt(),
                        a[6].AsString(), a[7].AsFloat());
        });
    view->RegisterCall("ReleaseAttack", owner, [this](const NetArgs&, const CallInfo&) {
        // BeginRequest comes before the attack so that its answer tells of the fighter as it was
        // when the request arrived. StartAction gets that answer only if isAttack is set
        // afterwards; a request that starts no attack ends here.
        const bool acting = BeginRequest();
        ReleaseAttack();
        if (isAttack) StartAction(acting);
    });
    view->RegisterCall("FireBullet", owner, [this](const NetArgs&, const CallInfo&) {
        const bool acting = BeginRequest();
        FireBullet();
        if (isAttack) StartAction(acting);
    });
    // Registers OnclickSkill1 to OnclickSkill3. The number is captured by value, so each handler
    // keeps its own after the loop moves on.
    for (int skill = 1; skill <= 3; ++skill)
        view->RegisterCall("OnclickSkill" + std::to_string(skill), CallRule{CallSender::Owner, {ArgSpec::Bool()}},
                           [this, skill](const NetArgs& a, const CallInfo&) {
                               const bool acting = BeginRequest();
                               OnclickSkill(skill, a[0].AsBool());
                               if (Acting()) StartAction(acting);
                           });
    // The one call here that is open to any sender, since a hit comes from an attacker's client
    // and not from this fighter's owner. AcceptsHit therefore weighs the sender together with the
    // view id and the hit before anything changes.
    view->RegisterCall("getHit_Enemy",
                       CallRule{CallSender::Anyone,
                                {ArgSpec::Int(0, kMaxHeavyHit), ArgSpec::ViewId(),
                                 ArgSpec::Float(kLeastFactor, kMostFactor), ArgSpec::Int(0, 99)}},
                       [this](const NetArgs& a, const CallInfo& info) {
                           if (!AcceptsHit(a[1].AsInt(), a[0].AsInt(), info)) return;
                           getHit_Enemy(a[0].AsInt(), a[1].AsInt(), a[2].AsFloat(), a[3].AsInt());
                       });
}

void PlayerArena::Start() {
    // A fighter outside the match list skips the base Start and is not listed as a target, but
    // still gets its data and skeleton below.
    if (InMatchList()) {
        ArenaFighter::Start();
        ArenaHitTarget::Listed().push_back(this);
    }
    // A copy may have been told its owner's loadout before its first frame: that stands.
    if (!loadoutTold_) {
        idGun = 0;
        idWp = 0;
        skinIDLocal = -1;
        isFirst = true;
    }
    SetDataPlayer();
    // Read after SetDataPlayer, so the magazine is filled from maxBulletGun as that call leaves
    // it; the cast drops any fraction.
    countBullet = static_cast<int>(maxBulletGun);
    // The scene's buttons are the match fighter's, not a second fighter's a template may carry.
    if (IsMine() && InMatchList()) {
        TakeButtons();
        SetGunButton(!isFirst);
    }
    groundY_ = transform()->position().y;
    SetskeletonData();
    SetZodiacTime();
}

void PlayerArena::OnEnable() { RoomService::Get().AddCallbackTarget(this); }
void PlayerArena::OnDisable() { RoomService::Get().RemoveCallbackTarget(this); }

// The list holds plain pointers, so one left behind would dangle. The cast gives the pointer the
// type under which Start listed it, and for a fighter that was never listed the erase removes
// nothing.
void PlayerArena::OnDestroy() {
    auto& listed = ArenaHitTarget::Listed();
    listed.erase(std::remove(listed.begin(), listed.end(), static_cast<ArenaHitTarget*>(this)), listed.end());
}

// Name and side go out at once. The country follows in a call of its own when the lookup hands
// over a code, so other clients may show the fighter for a while without its flag.
void PlayerArena::SetTeam(int fighterTeam) {
    if (NetworkView* view = ViewOf(*this)) {
        view->RPC("SetName", RpcTarget::All, {GameManager::userName, fighterTeam}, true);
        view->RPC("SetTeamCurrent", RpcTarget::All, {fighterTeam}, true);
        StartCoroutine(CountryLookup::Run([this, view](const std::string& code) {
            _country = code;
            view->RPC("SetCountry", RpcTarget::All, {code}, true);
        }));
    }
}

// The code is kept even when there is no flag object to show it on.
void PlayerArena::SetCountry(const std::string& country) {
    if (_flag) _flag->GetFlag(country, "Default", 21, {0.3f, 0.3f, 0.3f});
    _country = country;
}

// Setting teamSet_ is what makes the handlers of SetTeamCurrent and RefreshData turn away another
// side from now on.
void PlayerArena::SetTeamCurrent(int teamnew) {
    team = teamnew;
    teamSet_ = true;
}

// The side sent with the name is not used here; SetTeamCurrent brings it.
void PlayerArena::SetName(const std::string& name, int) { _namePlayer = name; }

void PlayerArena::ShowEmo(int indexEmo) {
    if (NetworkView* view = ViewOf(*this)) view->RPC("ShowNetEmo", RpcTarget::All, {indexEmo});
}

void PlayerArena::ShowNetEmo(int indexEmo) {
    // Emotes are numbered from 1, which leaves 0 to mean that none is shown.
    _emoShown = indexEmo;
    if (emote) {
        emote->SetSprite(std::to_string(indexEmo));
        emote->gameObject()->SetActive(true);
    }
    // Without this, the timer of an earlier emote would hide a later one too soon: with a second
    // emote 1 s after the first, it would vanish after 2 s and not 3.
    CancelInvoke("HideEmo");
    Invoke("HideEmo", 3.f, [this] {
        _emoShown = 0;
        if (emote) emote->gameObject()->SetActive(false);
    });
}

void PlayerArena::OnPlayerEnteredRoom(const engine::net::Player& player) {
    // Only the owner tells a newcomer about its own fighter: a copy's word on another's fighter is not taken.
    NetworkView* view = ViewOf(*this);
    if (!view || !view->IsMine()) return;
    view->RpcTo(player.actorNumber, "RefreshData",
                {idWp, idGun, skinIDLocal, isGun, isFirst, team, _namePlayer, clipHealthX});
}

// Describes the 44 values of a state update and how to write and read them. The schema, the writer
// and the reader go through the same order, and ReadAction and AcceptsStream also use fixed
// positions in it, so a value added or moved in one place must be changed in each of them.
void PlayerArena::ObserveStream() {
    NetworkView* view = ViewOf(*this);
    if (!view) return;
    const ArgSpec count = ArgSpec::Int(0, kHuge), stat = ArgSpec::Int(0, kHuge), real = ArgSpec::Float(-kHuge, kHuge);
    const ArgSpec flag = ArgSpec::Bool();
    // These are positions 0 to 17, which PutFighterFigures writes. The flag at 2 is isAttack, and
    // the counts at 4 and 5 are countSkill and countBullet.
    std::vector<ArgSpec> schema{ArgSpec::Int(0, kGuns - 1),
                                ArgSpec::Int(0, MeleeCount() - 1),
                                flag,
                                ArgSpec::Int(-1, 1),
                                count,
                                count,
                                stat,
                                stat,
                                stat,
                                stat,
                                stat,
                                ArgSpec::Int(0, 100),
                                ArgSpec::Float(0, kHuge),
                                ArgSpec::Float(-kHuge, MaxHealth()),
                                ArgSpec::Float(0, MaxHealth()),
                                ArgSpec::Float(0, MaxHealth()),
                                ArgSpec::Float(0, kHuge),
                                real};
    // Thirteen flags at positions 18 to 30, with isAttacking at 19 and isJumpAtk at 30.
    for (int i = 0; i < 13; ++i)
        schema.push_back(flag);                          // isright .. isJumpAtk
    schema.push_back(count);                             // numberAttack
    schema.push_back(ArgSpec::Float(0, kHuge));          // crrTime
    schema.push_back(count);                             // countWeapon
    schema.push_back(ArgSpec::Int(-1, SkinCount() - 1)); // skinIDLocal
    schema.push_back(ArgSpec::Int(0, 1));                // team
    schema.push_back(flag);                              // isMotal
    schema.push_back(flag);                              // isFirst
    // Then the position and velocity the other copies follow, and the action requests the owner has sent.
    for (int i = 0; i < 4; ++i)
        schema.push_back(real);
    schema.push_back(count);
    // The request that began the owner's action, or -1 while it has none.
    schema.push_back(ArgSpec::Int(-1, kHuge));
    view->Observe(
        std::move(schema),
        [this](NetArgs& out) {
            PutFighterFigures(out, *this);
            out.insert(out.end(), {isright,   isAttacking, isSkill1,    isSkill2, isSkill3, chuyen,    isJump,
                                   isJumping, isGun,       isMove,      isSwap,   isFocus,  isJumpAtk, numberAttack,
                                   crrTime,   countWeapon, skinIDLocal, team,     isMotal,  isFirst});
            const engine::Vector3 p = transform()->position();
            // A fighter without a body reports no speed, so the update keeps its length.
            const engine::Vector2 v = body_ ? body_->velocity() : engine::Vector2{};
            out.insert(out.end(), {p.x, p.y, v.x, v.y});
            out.insert(out.end(), {requestsPlayed_, actionFrom_});
        },
        [this](const NetArgs& in, const CallInfo& info) {
            // Tested before the first field is written, so a refused update leaves the copy as it
            // was.
            if (!AcceptsStream(in)) {
                engine::Log::Warn("arena fighter {}: a state update of player {} breaks its own figures; dropped",
                                  ViewId(), info.senderActor);
                return;
            }
            // One cursor runs through the update. A value that is not wanted must still be
            // skipped, or each later field would take its neighbour's value.
            size_t k = 0;
            auto i = [&] { return in[k++].AsInt(); };
            auto f = [&] { return in[k++].AsFloat(); };
            auto b = [&] { return in[k++].AsBool(); };
            // The action under way (request, chain step, skill, swap) is read last, against this copy's own
            // run of it.
            const auto skip = [&] { ++k; };
            // The old weapon numbers are kept because the next line overwrites them, and the
            // comparison below needs both.
            const int gun = idGun, melee = idWp;
            idGun = i(), idWp = i(), skip(), Run = i(), skip(), countBullet = i();
            damagePlayer = i(), damageSkin = i(), damagePlayerGun = i(), damagePlayerWp = i(), percentDmg = i();
            maxEff = i(), maxBulletGun = f(), HealthMaxPlayer = f(), healthSkin = f(), currentHealth = f();
            percentHp = f(), distance = f(), isright = b(), skip(), skip(), skip();
            skip(), skip(), isJump = b(), isJumping = b();
            // Held aside, as isGun must keep its old value until it has been compared.
            const bool gunForm = b();
            isMove = b(), skip();
            isFocus = b(), skip(), skip(), crrTime = f(), countWeapon = i();
            skinIDLocal = i();
            // A new gun or melee weapon needs the skeleton data set again, while a mere change
            // between gun and melee form only needs ShowForm. With neither, the skeleton is left
            // alone.
            if (gun != idGun || melee != idWp) {
                isGun = gunForm;
                SetskeletonDataArena();
            } else if (gunForm != isGun) {
                isGun = gunForm;
                ShowForm();
            }
            k += 2; // the side is set once and immunity is this client's own base-zone rule
            isFirst = b();
            // The position is kept as a target and not written to the transform here. Values in
            // braces are read from left to right, so x comes before y.
            target_ = {f(), f()};
            targetVelocity_ = {f(), f()};
            hasTarget_ = true;
            // Read in a statement of its own, because the order in which function arguments are
            // evaluated is not fixed and the two numbers could change places.
            const int ownerRequests = i();
            ReadAction(in, ownerRequests, i());
        });
}

// Brings this copy's action into line with the owner's, or returns early and leaves it alone when
// the update does not match what this copy has played. The calls start actions; the stream
// corrects the step and flags, and picks up an action this copy missed.
void PlayerArena::ReadAction(const NetArgs& in, int ownerRequests, int ownerFrom) {
    // Positions in the stream's schema. Names without a number follow on from the one before, so
    // kIsSkill1 is 20 and kChuyen 23, while numberAttack lands at 31.
    enum : size_t {
        kIsAttack = 2,
        kCountSkill = 4,
        kIsAttacking = 19,
        kIsSkill1,
        kIsSkill2,
        kIsSkill3,
        kChuyen,
        kIsSwap = 28,
        kIsJumpAtk = 30,
        kNumberAttack
    };
    if (!requestBaseKnown_) {
        // The first update fixes the gap between the two counts, since a copy made late has played
        // fewer requests than its owner: an owner at 7 and a copy at 2 give 5.
        requestOffset_ = ownerRequests - requestsPlayed_;
        requestBaseKnown_ = true;
    }
    // Written before the owner sent the request this copy plays last, or after one that has not arrived yet.
    if (ownerRequests != RequestsSeen()) return;
    const bool ownerActs = in[kIsAttack].AsBool() || in[kIsSkill1].AsBool() || in[kIsSkill2].AsBool() ||
                           in[kIsSkill3].AsBool() || in[kIsSwap].AsBool();
    const int step = in[kNumberAttack].AsInt(), skillStep = in[kCountSkill].AsInt();
    // Two actions are the same when the same request began them, whatever step each side has
    // reached.
    const bool same = ownerActs && ownerFrom == actionFrom_;
    // The owner still runs what this copy has ended, or an earlier step of it: the update lags behind.
    if (ownerActs && !same && ownerFrom == finishedFrom_) return;
    // With this copy at step 2 of a chain, an update still at step 1 is dropped, as taking it
    // would set the chain back.
    if (same && Acting() && (step < numberAttack || skillStep < countSkill)) return;
    if (same && step > numberAttack) {
        // The owner's "chuyen" of the running step is in: this copy's own, still to come, opens nothing more.
        const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
        const engine::TrackEntry* current = sk ? sk->state.GetCurrent(0) : nullptr;
        if (current && current->animationName() != chuyenSeen_) chuyenCounted_ = chuyenSeen_ = current->animationName();
    }
    if (ownerActs && !same) {
        // An action this copy missed, or took for the tail of the one before: it starts afresh.
        chuyenCounted_.clear();
        chuyenSeen_.clear();
        isComplete = false;
        EndLeftoverStep();
    }
    // Must come before actionFrom_ is overwritten. If the action begun by request 4 ends here, 4
    // is remembered, and an update that still shows it running is dropped by the check above.
    if (!ownerActs && Acting()) finishedFrom_ = actionFrom_;
    actionFrom_ = ownerActs ? ownerFrom : -1;
    // These are written also when the owner does nothing, which is how an action that ended there
    // ends on this copy.
    isAttack = in[kIsAttack].AsBool();
    countSkill = skillStep;
    isAttacking = in[kIsAttacking].AsBool();
    isSkill1 = in[kIsSkill1].AsBool();
    isSkill2 = in[kIsSkill2].AsBool();
    isSkill3 = in[kIsSkill3].AsBool();
    chuyen = in[kChuyen].AsBool();
    isSwap = in[kIsSwap].AsBool();
    isJumpAtk = in[kIsJumpAtk].AsBool();
    numberAttack = step;
}

// The schema has already checked each value by itself; this checks values against each other.
bool PlayerArena::AcceptsStream(const NetArgs& in) const {
    constexpr size_t kIdGun = 0, kCountBullet = 4 + 1, kHealth = 13, kMaxHealthAt = 15;
    // The limit is that of the gun named in the same update, not of the gun this copy holds now,
    // so a change of gun and its bullets can arrive together.
    if (in[kCountBullet].AsInt() > Data::numberBulletGun.At(in[kIdGun].AsInt(), 0)) return false;
    // Going by the reader, position 13 fills HealthMaxPlayer and 15 fills currentHealth, so the
    // first is the health that may fall below zero and the second its ceiling: 80 of 100 passes,
    // 120 of 100 does not.
    return in[kHealth].AsFloat() <= in[kMaxHealthAt].AsFloat();
}
