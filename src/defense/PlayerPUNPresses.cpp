// The co-op fighter's presses and remote calls: the owned copy sends the attack, gun, jump and skill-1 presses to
// all and every copy plays them; skills 2 and 3 and the joystick stay on the owned copy (the stream carries them).
// Every call has its rule: the presses, the name, the skins, the country and the knock-down only from the owner.
#include "defense/PlayerPUN.h"

#include "defense/DefensePUN.h"
#include "defense/LobbyNames.h"
#include "hero/IconSkillController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <cctype>

using engine::net::ArgSpec;
using engine::net::CallInfo;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RpcTarget;

namespace {

constexpr int kBladeUses = 3;
// The window is in seconds and runs from the first of the long sword's uses; later uses do not
// extend it.
constexpr float kBladeWindow = 10.f;
constexpr std::size_t kCountryLength = 2;

// The length is tested first so that both indexes exist. The casts matter because `isalpha` is
// undefined for negative values, which a plain char can hold for non-ASCII bytes. Upper and lower
// case both pass.
bool IsAlpha2(const std::string& code) {
    return code.size() == kCountryLength && std::isalpha(static_cast<unsigned char>(code[0])) &&
           std::isalpha(static_cast<unsigned char>(code[1]));
}

} // namespace

// Called from `Awake`, before the name and other calls are sent. A fighter without a view
// registers nothing, and its senders likewise do nothing.
void PlayerPUN::RegisterCalls() {
    engine::net::NetworkView* view = View();
    if (!view) return;
    const CallRule owner{CallSender::Owner, {}};
    // Turns a receiver without parameters into a handler. The member pointer is captured by value
    // because the handler outlives this function's locals.
    const auto plain = [this](void (PlayerPUN::*call)()) {
        return [this, call](const NetArgs&, const CallInfo&) { (this->*call)(); };
    };
    view->RegisterCall("OnclickAttackRpc", owner, plain(&PlayerPUN::OnclickAttackRpc));
    view->RegisterCall("OnclickGunRpc", owner, plain(&PlayerPUN::OnclickGunRpc));
    view->RegisterCall("OnclickJumpRpc", owner, plain(&PlayerPUN::OnclickJumpRpc));
    view->RegisterCall("OnclickSkill1Rpc", owner, plain(&PlayerPUN::OnclickSkill1Rpc));
    view->RegisterCall("NgaXuong", owner, plain(&PlayerPUN::NgaXuong));
    view->RegisterCall("Gun6Rpc", CallRule{CallSender::Anyone, {}}, plain(&PlayerPUN::Gun6Rpc));
    view->RegisterCall("SetName", CallRule{CallSender::Owner, {ArgSpec::String(kMaxName)}},
                       [this](const NetArgs& a, const CallInfo& info) {
                           // The call rule bounds only the length, so the content is checked here;
                           // a refused name leaves the shown one as it was.
                           if (!lobby_names::IsPlayerName(a[0].AsString())) {
                               refusals_.Refuse("co-op fighter " + std::to_string(ViewId()), "SetName",
                                                info.senderActor, "a name outside the name rule");
                               return;
                           }
                           SetName(a[0].AsString());
                       });
    // The lowest value, -1, stands for no skin, so the accepted range is -1 to 14.
    const CallRule skin{CallSender::Owner, {ArgSpec::Int(-1, kSkins - 1)}};
    view->RegisterCall("SetEquipmentWpRpc", skin,
                       [this](const NetArgs& a, const CallInfo&) { SetEquipmentWpRpc(a[0].AsInt()); });
    view->RegisterCall("SetEquipmentGunRpc", skin,
                       [this](const NetArgs& a, const CallInfo&) { SetEquipmentGunRpc(a[0].AsInt()); });
    view->RegisterCall("SetCountry", CallRule{CallSender::Owner, {ArgSpec::String(kCountryLength)}},
                       [this](const NetArgs& a, const CallInfo& info) {
                           if (!IsAlpha2(a[0].AsString())) {
                               refusals_.Refuse("co-op fighter " + std::to_string(ViewId()), "SetCountry",
                                                info.senderActor, "not a two-letter code");
                               return;
                           }
                           SetCountry(a[0].AsString());
                       });
    view->RegisterCall("AddMedal", CallRule{CallSender::Anyone, {ArgSpec::ViewId()}},
                       [this](const NetArgs& a, const CallInfo& info) {
                           // `CountMedal` has to accept the id before the counters move, so a
                           // refused id adds nothing. Without a running match the call is refused
                           // too.
                           if (!DefensePUN::instance || !DefensePUN::instance->CountMedal(a[0].AsInt())) {
                               refusals_.Refuse("co-op fighter " + std::to_string(ViewId()), "AddMedal",
                                                info.senderActor, "no medal of the master's to count");
                               return;
                           }
                           AddMedal(a[0].AsInt());
                       });
}

// Senders, on the owned copy.

void PlayerPUN::OnclickAttack() {
    if (auto* view = View()) view->RPC("OnclickAttackRpc", RpcTarget::All);
}

void PlayerPUN::OnclickGun() {
    if (auto* view = View()) view->RPC("OnclickGunRpc", RpcTarget::All);
}

void PlayerPUN::OnclickJump() {
    // The state is tested once, on the sending copy. The receiver does not repeat the test, so a
    // copy whose flags lag behind still plays the jump. The sound also belongs to the sender and
    // is not part of the call.
    if (isAttack || isSkill1 || isSkill2 || isSkill3 || isNga || isJump || isSock || isMachine || isDeath) return;
    if (AudioController* audio = AudioController::Instance()) audio->SoundJump();
    if (auto* view = View()) view->RPC("OnclickJumpRpc", RpcTarget::All);
}

void PlayerPUN::OnclickSkill1() {
    // Neither a drawn gun nor `isMachine` blocks this skill, because the receiver puts the gun
    // away and clears that flag itself.
    if (isAttack || isSkill2 || isSkill3 || isNga || isJump || isSock || isDeath) return;
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    if (auto* view = View()) view->RPC("OnclickSkill1Rpc", RpcTarget::All);
}

void PlayerPUN::OnclickSkill2() { PlayerController::OnclickSkill2(); }
void PlayerPUN::OnclickSkill3() { PlayerController::OnclickSkill3(); }

bool PlayerPUN::HoldsRelease() const { return isGun && (isFocus || music || electric || crrTime > 0.f); }

void PlayerPUN::Gun6() {
    // A release that has nothing to let go is not sent: the joystick reports on every frame it is held.
    if (!HoldsRelease()) return;
    if (auto* view = View()) view->RPC("Gun6Rpc", RpcTarget::All);
}

void PlayerPUN::OnMoveJoy(engine::Vector2 direction) {
    if (lightThumb) lightThumb->SetActive(true);
    const bool free = !(isSkill1 || isSkill2 || isSkill33 || isNga || isFocus1 || isSock);
    if (free) {
        // A report with x exactly 0 runs right.
        isright = direction.x >= 0.f;
        Run = isright ? 1 : 0;
        // Running lets go of a held gun. This is reached on each unblocked report, and `Gun6`
        // drops those with nothing to release.
        Gun6();
    }
    // The side lights need full deflection: x = 1 lights the right one, while 0.8 lights neither.
    // They follow the stick even when movement is blocked.
    if (lightleft) lightleft->SetActive(direction.x == -1.f);
    if (lightright) lightright->SetActive(direction.x == 1.f);
}

void PlayerPUN::OnStopPlayer() { PlayerController::OnStopPlayer(); }

void PlayerPUN::OnclickBuffHealth() { PlayerController::OnclickBuffHealth(); }

// Receivers, on every copy.

void PlayerPUN::OnclickAttackRpc() {
    if (isJumpAtk) return;
    PlayerController::OnclickAttack();
}

void PlayerPUN::OnclickGunRpc() {
    // Read before the base call, so a flag changed by that call cannot alter whether the fighter
    // is stopped.
    const bool blocked = isSkill1 || isSkill2 || isSkill3 || isNga || isDeath;
    PlayerController::OnclickGun();
    // Every gun stands to fire, the gatling too.
    if (!blocked && rigi) rigi->SetVelocity({0.f, rigi->velocity().y});
}

void PlayerPUN::OnclickJumpRpc() {
    isJump = true;
    isJumping = false;
    // A routine left from an earlier jump is stopped first, so two never run side by side.
    StopCoroutine("CanAttackJump");
    StartCoroutine(CanAttackJump(), "CanAttackJump");
}

void PlayerPUN::OnclickSkill1Rpc() {
    if (isGun) {
        isGun = false;
        ChangeSDA();
    }
    // Both axes are cleared here, unlike the gun press, which keeps the vertical speed.
    if (rigi) rigi->SetVelocity({0.f, 0.f});
    isMachine = false;
    const auto cooldown = [this] {
        if (allSkill[0])
            if (auto* icon = allSkill[0]->GetComponent<IconSkillController>()) icon->UseSkill();
    };
    // Other weapons start their cooldown at each use; the long sword gets three uses before its
    // own begins.
    if (idWp != WeaponKind::kLongSword) {
        isSkill1 = true;
        cooldown();
        return;
    }
    // A press during a running blade skill is ignored, so it does not use up one of the three.
    if (isSkill1) return;
    isSkill1 = true;
    // The timer is armed while the count is still 0, so only the first use starts it. Uses at 0, 4
    // and 9 seconds count 1, 2, 3: the third resets the count, cancels the timer and starts the
    // cooldown. The cancel keeps the old timer from firing into the next set.
    if (countSkillSword1 == 0) Invoke("CountDownSkill1Sword", kBladeWindow, [this] { CountDownSkill1Sword(); });
    if (++countSkillSword1 == kBladeUses) {
        countSkillSword1 = 0;
        CancelInvoke("CountDownSkill1Sword");
        cooldown();
    }
}

// The base class is named on purpose: this class's `Gun6` is the sender, and calling it from the
// receiver could send the call again.
void PlayerPUN::Gun6Rpc() { PlayerController::Gun6(); }

// The base version performs the fall. This class's `KnockDown` would send again on the owner and
// return without falling on the other copy.
void PlayerPUN::NgaXuong() { PlayerController::KnockDown(); }

void PlayerPUN::KnockDown() {
    // The owner alone decides a fall; every copy falls when its call comes.
    if (!IsMine()) return;
    if (auto* view = View()) view->RPC("NgaXuong", RpcTarget::All);
}

// The id has already been used by the handler's check. Each client adds to its own totals, and the
// sums stop at the type's limit instead of wrapping.
void PlayerPUN::AddMedal(int) {
    engine::AddSaturating(GameManager::medalDrop, 1);
    engine::AddSaturating(GameManager::totalMedal, 1);
}

void PlayerPUN::Pickup(engine::GameObject& item) {
    if (!item.CompareTag("Medal")) {
        PlayerController::Pickup(item);
        return;
    }
    if (AudioController* audio = AudioController::Instance()) audio->SoundGem();
    // The id is read before the item is destroyed. With an id of 0 nothing is sent or counted, but
    // the medal still disappears here.
    const int medal = coop_calls::ViewIdOf(&item);
    if (auto* view = View(); view && medal != 0) view->RPC("AddMedal", RpcTarget::All, {medal});
    engine::Destroy(&item);
}
