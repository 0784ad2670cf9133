// Identity, set-up and equipment of the co-op fighter: the owner's loadout in the instantiation, the stats from it
// on every copy, the name and the skin calls.
#include "defense/PlayerPUN.h"

#include "defense/CoopLongSword.h"
#include "defense/DefensePUN.h"
#include "defense/PlayerPUNShots.h"
#include "hero/EquipmentClothes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/TextMesh.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <cstddef>

using engine::net::NetArgs;
using engine::net::NetworkView;
using engine::net::RpcTarget;

namespace {

constexpr std::size_t kSmart = 9; // the support talent that adds to the dodge
constexpr std::size_t kDataValues = 6 + PlayerPUN::kSkins + 1;

// The highest level index of an item's row in TABLE; 0 for a row without levels.
template <class Table> int LastIndex(const Table& table, int row) {
    const auto& cells = table[static_cast<std::size_t>(row)];
    return cells.empty() ? 0 : static_cast<int>(cells.size()) - 1;
}

} // namespace

NetworkView* PlayerPUN::View() const { return gameObject()->GetComponent<NetworkView>(); }

bool PlayerPUN::IsMine() const {
    const NetworkView* view = View();
    return view && view->IsMine();
}

int PlayerPUN::ViewId() const {
    const NetworkView* view = View();
    return view ? view->viewID() : 0;
}

NetArgs PlayerPUN::OwnerData() {
    using G = GameManager;
    // The owned copy counts the equipped gun as owned at level 1; its copies must read the same.
    const auto index = [](const std::vector<int>& levels, int id) { return std::max(LevelAt(levels, id), 1) - 1; };
    NetArgs data{G::idWp, G::idGun, G::idSkin, index(G::levelWeapon, G::idWp), index(G::levelGun, G::idGun)};
    data.emplace_back(G::idSkin >= 0 ? LevelAt(G::levelSkin, G::idSkin) - 1 : -1);
    for (int s = 0; s < kSkins; ++s)
        data.emplace_back(LevelAt(G::levelSkin, s) - 1);
    data.emplace_back(LevelAt(G::levelTalentDef, static_cast<int>(kSmart)));
    return data;
}

bool PlayerPUN::ApplyOwnerData(const NetArgs& data) {
    const auto refuse = [this](const char* why) {
        engine::Log::Warn("co-op fighter {}: its owner's loadout is refused ({}); it starts with the punch and pistol",
                          ViewId(), why);
        return false;
    };
    if (data.size() != kDataValues) return refuse("wrong count");
    for (const auto& v : data)
        if (v.type() != engine::net::NetType::Int) return refuse("not all ints");
    const auto at = [&](std::size_t k) { return data[k].AsInt(); };
    const int wp = at(0), gun = at(1), skin = at(2);
    if (wp < 0 || wp >= kWeapons || gun < 0 || gun >= kGuns) return refuse("no such weapon or gun");
    if (skin < -1 || skin >= kSkins) return refuse("no such skin");
    if (at(3) < 0 || at(3) > LastIndex(Data::damageWp, wp)) return refuse("weapon level");
    if (at(4) < 0 || at(4) > LastIndex(Data::damageGun, gun)) return refuse("gun level");
    const int skinLevel = at(5);
    if (skinLevel < -1 || (skinLevel >= 0 && (skin < 0 || skinLevel > LastIndex(Data::dodgeSkin, skin))))
        return refuse("skin level");
    for (int s = 0; s < kSkins; ++s) {
        const int l = at(6 + static_cast<std::size_t>(s));
        if (l < -1 || l > LastIndex(Data::dodgeSkin, s)) return refuse("a skin's level");
    }
    const int smart = at(6 + kSkins);
    if (smart < 0 || smart > LastIndex(Data::TalentDef, static_cast<int>(kSmart))) return refuse("talent level");

    idWp = wp;
    idGun = gun;
    idSkinFake = skin;
    levelWeaponFake = at(3);
    levelGunFake = at(4);
    levelSkinFake = skinLevel;
    for (int s = 0; s < kSkins; ++s)
        levelSkinFakes[static_cast<std::size_t>(s)] = at(6 + static_cast<std::size_t>(s));
    levelTalentDefFake9 = smart;
    return true;
}

FighterLoadout PlayerPUN::Loadout() const {
    FighterLoadout l = FighterLoadout::FromSave();
    l.coop = true;
    l.weapon = idWp;
    l.gun = idGun;
    if (IsMine()) {
        l.weaponLevel = LevelAt(GameManager::levelWeapon, idWp);
        l.gunLevel = LevelAt(GameManager::levelGun, idGun);
        return l;
    }
    // Pet, player level, talents and sign stay this client's; the items and the dodge talent are the owner's.
    l.weaponLevel = levelWeaponFake + 1;
    l.gunLevel = levelGunFake + 1;
    l.skin = levelSkinFake >= 0 ? idSkinFake : -1;
    l.skinLevel = levelSkinFake + 1;
    l.talentDef[kSmart] = levelTalentDefFake9;
    return l;
}

void PlayerPUN::SetDataPlayer() {
    if (IsMine() && idGun >= 0 && static_cast<std::size_t>(idGun) < GameManager::levelGun.size() &&
        GameManager::levelGun[static_cast<std::size_t>(idGun)] == 0)
        GameManager::levelGun[static_cast<std::size_t>(idGun)] = 1;
    ApplyLoadout(Loadout());
}

void PlayerPUN::Awake() {
    // The co-op fighter's own construction values, where they differ from the hero's.
    timeCdgun[10] = 5.5f;
    idGun = 0;
    idWp = 0;
    speed = 4.f;
    // The loadout is checked and set before the copy starts, so it loads the owner's models; an owned copy made
    // without it reads its own.
    if (NetworkView* view = View(); view && !view->instantiationData.empty())
        ApplyOwnerData(view->instantiationData);
    else if (IsMine())
        ApplyOwnerData(OwnerData());
    RegisterCalls();
    ObserveStream();
    shots = MakePlayerPUNShots(*this);
    Died.Add([](PlayerController&) {
        if (DefensePUN::instance) DefensePUN::instance->Lose();
    });
}

void PlayerPUN::Start() {
    // The scene's long sword serves the owner's blade.
    if (IsMine() && !lsword)
        if (NetworkView* sword = engine::net::RoomService::Get().FindView(CoopLongSword::kViewId))
            lsword = sword->gameObject();
    StartFighter();
    lastBullets_ = countBullet;
    if (const engine::TextMesh* text = txtPlayerName.get()) nameY_ = text->transform()->localPosition().y;
    if (const engine::GameObject* icon = bulletGunAll[0].get(); icon && icon->transform().parent())
        iconsY_ = icon->transform().parent()->localPosition().y;
    PassThroughOtherFighters();
    if (!IsMine()) return;
    StartCoroutine([](PlayerPUN* self) -> engine::Routine {
        co_await engine::NextFrame();
        if (NetworkView* view = self->View()) view->RPC("SetName", RpcTarget::All, {GameManager::userName}, true);
    }(this));
}

// The two players' fighters pass through each other. A copy follows its owner's stream: were it solid, it would
// push this client's own fighter about, and each client would settle the same contact its own way.
void PlayerPUN::PassThroughOtherFighters() {
    for (PlayerPUN* other : engine::FindObjectsOfType<PlayerPUN>()) {
        if (other == this) continue;
        for (engine::Collider2D* mine : gameObject()->GetComponents<engine::Collider2D>())
            for (engine::Collider2D* theirs : other->gameObject()->GetComponents<engine::Collider2D>())
                engine::Physics2D::IgnoreCollision(mine, theirs);
    }
}

void PlayerPUN::SetName(const std::string& name) {
    namePlayer = name;
    if (engine::TextMesh* text = txtPlayerName.get()) {
        text->SetText(name);
        text->SetColor(kNameColor);
    }
}

void PlayerPUN::SetEquipment(int idSkin) {
    NetworkView* view = View();
    if (!view) return;
    if (playerchild[0]) view->RPC("SetEquipmentWpRpc", RpcTarget::All, {idSkin});
    if (playerchild[1]) view->RPC("SetEquipmentGunRpc", RpcTarget::All, {idSkin});
}

void PlayerPUN::SetEquipmentWpRpc(int idSkin) {
    skinShown = idSkin;
    if (playerchild[0])
        if (auto* clothes = playerchild[0]->GetComponent<EquipmentClothes>()) clothes->EquipmentSet(idSkin);
}

void PlayerPUN::SetEquipmentGunRpc(int idSkin) {
    skinShown = idSkin;
    if (playerchild[1])
        if (auto* clothes = playerchild[1]->GetComponent<EquipmentClothes>()) clothes->EquipmentSet(idSkin);
}

void PlayerPUN::SetCountry(const std::string& alpha2) {
    countryCode = alpha2;
    GameManager::countryCode = alpha2;
}
