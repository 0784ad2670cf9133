/*
 * Widens the base arena fighter through its overrides: each one handles the cases it knows and
 * hands the rest back to PlayerArena. Awake sets up the base first and then registers the hammer
 * call, whose handler leads through ShowBulletHammerRpc to the shot maker. SetTeam changes nothing
 * directly but sends the name and side to every copy. MaxHealth is a ceiling over all skins, not
 * the health of the skin now worn.
 */
#include "arena/PlayerPUN2.h"

#include "arena/ArenaHitTable.h"
#include "arena/PlayerArenaShots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/ViewIds.h"
#include "state/Data.h"
#include "state/GameManager.h"

#include <algorithm>

using engine::net::ArgSpec;
using engine::net::CallInfo;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::NetworkView;
using engine::net::RpcTarget;

namespace {
constexpr int kFirstHeavy = 7;
constexpr float kBaseHealth = 2500.f;
} // namespace

void PlayerPUN2::Awake() {
    PlayerArena::Awake();
    NetworkView* view = gameObject()->GetComponent<NetworkView>();
    if (!view) return;
    // The Owner rule settles who may send the call but not which id it carries, so the handler
    // compares the id's actor with the sender as well.
    view->RegisterCall("ShowBulletHammerRpc", CallRule{CallSender::Owner, {ArgSpec::ViewId()}},
                       [this](const NetArgs& a, const CallInfo& info) {
                           // The id must be one its sender may give out.
                           if (engine::net::ActorOfView(a[0].AsInt()) != info.senderActor) {
                               engine::Log::Warn("second fighter {}: a shell under another player's id {}; dropped",
                                                 ViewId(), a[0].AsInt());
                               return;
                           }
                           ShowBulletHammerRpc(a[0].AsInt());
                       });
}

void PlayerPUN2::SetTeam(int fighterTeam) {
    NetworkView* view = gameObject()->GetComponent<NetworkView>();
    if (!view) return;
    // The name is this client's own user name, so SetTeam belongs on the client that owns the
    // fighter.
    view->RPC("SetName", RpcTarget::All, {GameManager::userName, fighterTeam}, true);
    view->RPC("SetTeamCurrent", RpcTarget::All, {fighterTeam}, true);
}

void PlayerPUN2::ActiveSkill(const std::string& event, const std::string& animation) {
    // Weapon 8 without a gun looks for a heavy row first and runs it; when none matches, or for
    // "jumpatt1", the base fighter's rows decide.
    if (!isGun && idWp >= kFirstHeavy && animation != "jumpatt1") {
        if (const WeaponHitRow* row =
                WeaponHitTable::Find(ArenaHitTable::HeavyRows(), event, animation, isGun, idWp, idGun)) {
            WeaponHitTable::RunRow(*row, hitActions());
            return;
        }
    }
    PlayerArena::ActiveSkill(event, animation);
}

void PlayerPUN2::ShowBulletHammerRpc(int viewID) {
    if (auto* maker = dynamic_cast<PlayerArenaShots*>(shots)) maker->MakeHammerShell(viewID);
}

float PlayerPUN2::MaxHealth() const {
    // A skin's health bonus stays when a later skin brings its own health: the largest of each together.
    float health = 0.f, bonus = 0.f;
    for (int skin = 0; skin < kAllSkins; ++skin) {
        health = std::max(health, Data::hpSkinArena.At(skin, 0) + kBaseHealth);
        // These ids are the ones whose SkinBonus case writes percentHp: 2, 3 and 7 in the base, 9,
        // 11 and 13 here. A health skin missing from this list would make the ceiling too low.
        if (skin == 2 || skin == 3 || skin == 7 || skin == 9 || skin == 11 || skin == 13)
            bonus = std::max(bonus, static_cast<float>(Data::specialSkin.At(skin, 0)));
    }
    // With a largest base of 4000 and a largest bonus of 20, the ceiling is 4800, even if no
    // single skin gives both.
    return health + static_cast<float>(static_cast<int>(health * bonus / 100.f));
}

void PlayerPUN2::SkinBonus(int skin, float v) {
    switch (skin) {
    case 9:
    case 11:
    case 13:
        percentHp = v;
        break;
    case 10:
    case 12:
    case 14:
        percentDmg = static_cast<int>(v);
        break;
    default:
        PlayerArena::SkinBonus(skin, v);
        break;
    }
}
