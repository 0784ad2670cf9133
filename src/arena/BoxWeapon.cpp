/*
 * Holds a weapon box's content as a (type, index) pair and shares it over the network in two ways:
 * an owner-only call that also sets the icon, and a stream sent on change. Both check the pair
 * with ValidContent before storing it. The pickup hides the box, equips the local fighter if it
 * was the picker, and leaves the network removal to the master client.
 */
#include "arena/BoxWeapon.h"

#include "arena/ArenaFighter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "state/GameManagerTables.h"

using engine::net::ArgSpec;
using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;

namespace {
constexpr int kMeleeIconTier = 5;
} // namespace

bool BoxWeapon::ValidContent(int type, int index) {
    switch (type) {
    case kMelee:
    case kGun:
        return index >= 0 && index <= 6;
    case kSkin:
        return index >= 0 && index <= 8;
    default:
        return false;
    }
}

void BoxWeapon::Awake() {
    auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) return;
    view->RegisterCall("ChangeTypeBox", CallRule{CallSender::Owner, {ArgSpec::Int(0, 2), ArgSpec::Int(0, 8)}},
                       [this](const NetArgs& a, const engine::net::CallInfo& info) {
                           // The call rule limits each argument by itself, so (1, 8) passes it
                           // although guns end at 6; only this check sees the two together.
                           if (!ValidContent(a[0].AsInt(), a[1].AsInt())) {
                               engine::Log::Warn("arena: player {} named box content ({}, {}), which is none",
                                                 info.senderActor, a[0].AsInt(), a[1].AsInt());
                               return;
                           }
                           ChangeTypeBox(a[0].AsInt(), a[1].AsInt());
                       });
    // A box's content changes once, if ever: the stream goes out when it does.
    view->streamOnChange = true;
    view->Observe(
        {ArgSpec::Int(0, 2), ArgSpec::Int(0, 8)},
        [this](NetArgs& out) {
            out.emplace_back(type);
            out.emplace_back(indexWeapon);
        },
        [this](const NetArgs& in, const engine::net::CallInfo&) {
            if (!ValidContent(in[0].AsInt(), in[1].AsInt())) return;
            type = in[0].AsInt();
            indexWeapon = in[1].AsInt();
        });
}

// The pair must satisfy ValidContent, because IconName indexes the gun and skin arrays directly.
void BoxWeapon::ChangeTypeBox(int _type, int _indexWeapon) {
    type = _type;
    indexWeapon = _indexWeapon;
    if (iconWeapon) iconWeapon->SetSprite(IconName());
}

std::string BoxWeapon::IconName() const {
    if (type == kGun) return nameSpriteGun[static_cast<size_t>(indexWeapon)];
    if (type == kSkin) return nameSpriteSkin[static_cast<size_t>(indexWeapon)];
    // A melee icon is column kMeleeIconTier of the weapon's row; a missing row, or one with five
    // names or fewer, gives an empty name.
    const auto& row = GameManagerTables::nameSpriteWeapon;
    if (indexWeapon >= 0 && static_cast<size_t>(indexWeapon) < row.size() &&
        row[static_cast<size_t>(indexWeapon)].size() > kMeleeIconTier)
        return row[static_cast<size_t>(indexWeapon)][kMeleeIconTier];
    return {};
}

std::vector<std::string> BoxWeapon::AllIconNames() {
    std::vector<std::string> names(nameSpriteGun.begin(), nameSpriteGun.end());
    names.insert(names.end(), nameSpriteSkin.begin(), nameSpriteSkin.end());
    for (const auto& row : GameManagerTables::nameSpriteWeapon)
        if (row.size() > kMeleeIconTier) names.push_back(row[kMeleeIconTier]);
    return names;
}

// The picked flag makes a repeated call do nothing, so the content is given once. The box is
// hidden on this client right away, without waiting for the master's Destroy.
void BoxWeapon::OnPickedUp(bool mine) {
    if (picked) return;
    picked = true;
    gameObject()->SetActive(false);
    if (mine)
        if (ArenaFighter* fighter = ArenaFighter::Local()) fighter->FixWeapon(type, indexWeapon);
    engine::net::RoomService& rs = engine::net::RoomService::Get();
    if (rs.IsMasterClient()) rs.Destroy(gameObject());
}
