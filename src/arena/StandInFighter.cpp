#include "arena/StandInFighter.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "state/GameManager.h"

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
                           team = a[0].AsInt();
                           _namePlayer = a[1].AsString();
                       });
    view->RegisterCall("FixWeapon", CallRule{CallSender::Owner, {ArgSpec::Int(0, 2), ArgSpec::Int(0, 8)}},
                       [this](const NetArgs& a, const engine::net::CallInfo&) {
                           fixedType = a[0].AsInt();
                           fixedIndex = a[1].AsInt();
                       });
    view->Observe(
        {ArgSpec::Position(kFieldLimit), ArgSpec::Bool()},
        [this](NetArgs& out) {
            out.emplace_back(transform()->position());
            out.emplace_back(isDeath);
        },
        [this](const NetArgs& in, const engine::net::CallInfo&) {
            transform()->SetPosition(in[0].AsVector3());
            isDeath = in[1].AsBool();
        });
}

void StandInFighter::SetTeam(int fighterTeam) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("SetTeam", engine::net::RpcTarget::All, {fighterTeam, GameManager::userName}, true);
}

void StandInFighter::FixWeapon(int type, int index) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("FixWeapon", engine::net::RpcTarget::All, {type, index}, true);
}
