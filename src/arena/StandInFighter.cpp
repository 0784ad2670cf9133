/*
 * Runs a simple walking fighter whose state reaches the other clients in two ways. Name, side,
 * country, box contents and emotes are sent as calls to all copies, and the handlers registered in
 * Awake store or show them. Position and the death flag go through the observed stream instead,
 * written by the controlling copy and read by the others. The joystick only sets a speed, which
 * Update turns into movement on the owner's copy.
 */
#include "arena/StandInFighter.h"

#include "arena/CountryLookup.h"
#include "arena/FlagController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"

#include <algorithm>
#include <string>

using engine::net::ArgSpec;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;

namespace {
constexpr float kFieldLimit = 200.f;
constexpr size_t kMaxName = 64;
} // namespace

void StandInFighter::Awake() {
    auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) return;
    view->RegisterCall("SetTeam", CallRule{CallSender::Owner, {ArgSpec::Int(0, 1), ArgSpec::String(kMaxName)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) {
                           // The fields are written directly, because calling SetTeam here would
                           // send the call out again.
                           team = a[0].AsInt();
                           _namePlayer = a[1].AsString();
                       });
    view->RegisterCall("FixWeapon", CallRule{CallSender::Owner, {ArgSpec::Int(0, 2), ArgSpec::Int(0, 8)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) {
                           // The contents are only remembered; no weapon or skin is applied.
                           fixedType = a[0].AsInt();
                           fixedIndex = a[1].AsInt();
                       });
    view->RegisterCall("SetCountry", CallRule{CallSender::Owner, {ArgSpec::String(CountryLookup::kMaxCode)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) { SetCountry(a[0].AsString()); });
    view->RegisterCall("ShowNetEmo", CallRule{CallSender::Owner, {ArgSpec::Int(1, kEmoteCount)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) {
                           shownEmo = a[0].AsInt();
                           if (!emote) return;
                           emote->SetSprite(std::to_string(shownEmo));
                           emote->gameObject()->SetActive(true);
                           // A hide still pending from an earlier emote is dropped first. With
                           // emotes at 0 s and 2 s, the second stays until 5 s instead of
                           // vanishing at 3 s.
                           CancelInvoke("HideEmo");
                           Invoke("HideEmo", kEmoteSeconds, [this] {
                               // The sprite is held weakly and may be gone when the delay ends, so
                               // it is tested again.
                               if (emote) emote->gameObject()->SetActive(false);
                           });
                       });
    view->Observe(
        {ArgSpec::Position(kFieldLimit), ArgSpec::Bool()},
        [this](NetArgs& out) {
            // The writer, the reader and the argument list above share one order, position and
            // then death flag, and must change together.
            out.emplace_back(transform()->position());
            out.emplace_back(isDeath);
        },
        [this](const NetArgs& in, const engine::net::CallInfo&) {
            transform()->SetPosition(in[0].AsVector3());
            isDeath = in[1].AsBool();
        });
}

void StandInFighter::Update() {
    // Other copies must not walk by themselves, since their position comes from the stream.
    if (walk_ != 0.f && IsMine() && !isDeath)
        transform()->SetPosition(transform()->position() + engine::Vector3{walk_ * engine::Time::deltaTime, 0.f, 0.f});
}

void StandInFighter::SetTeam(int fighterTeam) {
    auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) return;
    view->RPC("SetTeam", engine::net::RpcTarget::All, {fighterTeam, GameManager::userName}, true);
    // The lookup runs as a coroutine, so the country follows in a call of its own once the code is
    // known, after name and side have gone out.
    StartCoroutine(CountryLookup::Run([this, view](const std::string& code) {
        _country = code;
        view->RPC("SetCountry", engine::net::RpcTarget::All, {code}, true);
    }));
}

void StandInFighter::SetCountry(const std::string& country) {
    if (_flag) _flag->GetFlag(country, "Default", 21, {0.3f, 0.3f, 0.3f});
    _country = country;
}

void StandInFighter::ShowEmo(int id) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("ShowNetEmo", engine::net::RpcTarget::All, {id});
}

// Only the sideways part counts: 0.5 gives 2 units per second, and anything beyond 1 is held at 4.
// The speed stays until the next joystick call or OnStopPlayer.
void StandInFighter::OnMoveJoy(engine::Vector2 dir) { walk_ = std::clamp(dir.x, -1.f, 1.f) * kWalkSpeed; }
void StandInFighter::OnStopPlayer() { walk_ = 0.f; }
void StandInFighter::ChangeWeapon(int type, int index) { FixWeapon(type, index); }

void StandInFighter::FixWeapon(int type, int index) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("FixWeapon", engine::net::RpcTarget::All, {type, index}, true);
}
