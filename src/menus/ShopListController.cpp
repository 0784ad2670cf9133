/*
 * Runs the flow shared by the weapon, gun and skin lists. Enabling the list calls the subclass's
 * Open; after that a row tap goes through SetEquipItem, and an upgrade tap opens a dialog that is
 * given this list's object. The viewed item is kept in idWpNow, while levels and the equipped id
 * stay in the game state and the rows are redrawn from there. Virtual methods let a subclass swap
 * the hero, the icons and the level bar.
 */
#include "menus/ShopListController.h"

#include "menus/DialogUpgradeController.h"
#include "menus/PlayerShopController.h"
#include "menus/SelectMapController.h"
#include "menus/ShopController.h"
#include "menus/ShopItems.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "shell/IndexController.h"
#include "state/GameManager.h"
#include "state/GameManagerTables.h"

#include <algorithm>

const std::array<const char*, 6> ShopListController::nameFrame{"khung-1", "khung-2", "khung-3",
                                                               "khung-4", "khung-5", "khung-5"};

namespace {

// Gives null for an index out of range as well as for an empty reference, so the row loops can run
// to count() even when a scene list is shorter.
template <class T> T* At(const std::vector<engine::WeakRef<T>>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)].get() : nullptr;
}

template <class T> T* On(const std::vector<engine::WeakRef<engine::GameObject>>& items, int i) {
    engine::GameObject* go = At(items, i);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

void ShopListController::OnEnable() { Open(); }

void ShopListController::OnclickWeapon(engine::GameObject& tapped) {
    ButtonSound();
    if (const auto* index = tapped.GetComponent<IndexController>()) SetEquipItem(index->index);
}

void ShopListController::OnclickUpgrade(engine::GameObject& tapped) {
    ButtonSound();
    if (const auto* index = tapped.GetComponent<IndexController>()) checkDialog(index->index);
}

void ShopListController::checkDialog(int idD) {
    // One dialog at a time: a second tap before the first dialog covers the list would leave a stale one below.
    if (engine::FindObjectOfType<DialogUpgradeController>()) return;
    engine::GameObject* go = engine::Instantiate(DialogUpgradeController::kResource);
    if (!go) return;
    if (ShopCon && ShopCon->selectMapCon) ShopCon->selectMapCon->checkLocal(*go);
    if (auto* dialog = go->GetComponent<DialogUpgradeController>()) {
        // The dialog needs all three before it can act: the list to report to, the item id, and
        // the kind as a plain number.
        dialog->Upgrade = gameObject();
        dialog->idWp = idD;
        dialog->type = static_cast<int>(kind_);
    }
    // The hand has done its work once a dialog exists; if creating the dialog failed, the early
    // return leaves it pointing.
    if (tu) engine::Destroy(tu.get());
}

// Redraws rows from the game state, so a new level must be stored there before this is called. The
// posed hero is not touched.
void ShopListController::SetAgainInfo(int idW) {
    SetUpgrade(idW);
    SelectedAndScrollClip(idW);
    SetLevel();
    SetIcon();
    SettextMeshInfo();
    if (ShopCon) ShopCon->SettextInfoPlayer();
}

void ShopListController::ChangeCoin() {
    if (ShopCon) ShopCon->ChangetextCoin();
}

void ShopListController::ChangeGem() {
    if (ShopCon) ShopCon->ChangetextGem();
}

// Equipping comes first and does nothing for a locked item, yet the item is still viewed. Tapping
// the viewed row again skips the reload, so the hero is not shown anew.
void ShopListController::SetEquipItem(int id) {
    SetEquiped(id);
    if (id != idWpNow) {
        LoadCharacter(id);
        idWpNow = id;
    }
}

void ShopListController::SetLevel() {
    for (int i = 0; i < count(); ++i)
        if (engine::TextMesh* text = At(TextMeshName, i))
            text->SetText(shop_items::Name(kind_, i) + "  LV " +
                          std::to_string(std::max(shop_items::Level(kind_, i), 1)));
}

void ShopListController::SettextMeshInfo() {
    for (int i = 0; i < count(); ++i) {
        // Levels 0 and 1 both read row 0, so a locked item shows its first-level stats; level 7
        // reads row 6.
        const int row = std::max(shop_items::Level(kind_, i), 1) - 1;
        const auto texts = shop_items::StatTexts(kind_, i, row, false);
        for (std::size_t c = 0; c < texts.size(); ++c)
            if (engine::TextMesh* text = At(textMeshInfo[c], i)) text->SetText(texts[c]);
    }
}

void ShopListController::SetIcon() {}

// The marker moves through five stops per tier: level 7 gives 7 % 5 = 2, so x = -0.01.
float ShopListController::BarEndX(int level) const {
    return kScrollX[static_cast<std::size_t>(std::max(level, 0) % 5)];
}

// The clip offset runs from -1 at the start of a tier to 0 at its end: level 7 gives 2 * 0.25 - 1
// = -0.5. A level waiting to evolve takes 0 directly.
float ShopListController::BarClip(int level) const {
    if (UpgradePrices::IsEvolve(kind_, level)) return 0.f;
    return static_cast<float>(level % 5) * 0.25f - 1.f;
}

// Redraws every row, since moving the view changes both the row left and the row entered. ID is
// the viewed item, which may be locked.
void ShopListController::SetUpgrade(int id) {
    for (int i = 0; i < count(); ++i) {
        const int level = shop_items::Level(kind_, i);
        if (auto* face = On<engine::Sprite>(btnWeapon, i)) {
            face->SetSprite(i == id || level > 0 ? "equip" : "lock tab");
            engine::Color c = face->color();
            // Only owned rows that are not viewed are dimmed; locked rows keep full alpha and are
            // told apart by their sprite.
            c.a = i != id && level > 0 ? 0.55f : 1.f;
            face->SetColor(c);
        }
        if (engine::GameObject* row = At(btnWeapon, i)) {
            const float s = i == id ? 1.02f : 1.f;
            row->transform().SetLocalScale({s, s, 1.f});
        }
        std::string label = "UPGRADE", sprite = "upgrade tab";
        float clip = BarClip(level);
        bool open = true;
        if (level == 0) {
            label = "UNLOCK";
            sprite = "lock button";
            clip = -1.f;
        } else if (level >= UpgradePrices::MaxLevel(kind_, i)) {
            label = "MAX";
            clip = -1.f;
            // Turning off the hit box is what stops a maxed item from opening the dialog.
            open = false;
        } else if (UpgradePrices::IsEvolve(kind_, level)) {
            label = "EVOLVE";
        }
        if (engine::TextMesh* text = At(textMeshUpgrade, i)) text->SetText(label);
        if (auto* face = On<engine::Sprite>(btnUpgrade, i)) face->SetSprite(sprite);
        if (auto* box = On<engine::UiHitBox>(btnUpgrade, i)) box->SetEnabled(open);
        if (engine::ClippedSprite* bar = At(clipUpgrade, i)) bar->SetClipRect(clip, 0.f, 1.f, 1.f);
    }
}

// One marker object is moved from row to row. Position and scale are set after the parent because
// they are local to it, so the marker follows the viewed row's 1.02 scale.
void ShopListController::PlaceMarker(const Object& marker, const Object& under, engine::Vector3 at) {
    if (!marker || !under) return;
    marker->SetActive(true);
    marker->transform().SetParent(&under->transform(), false);
    marker->transform().SetLocalPosition(at);
    marker->transform().SetLocalScale({1.f, 1.f, 1.f});
}

void ShopListController::SelectedAndScrollClip(int id) {
    if (id < 0 || id >= count()) return;
    const auto i = static_cast<std::size_t>(id);
    if (i < btnWeapon.size()) PlaceMarker(Selected, btnWeapon[i], {});
    // On the level bar under the upgrade button, clear of its caption.
    if (i < btnUpgrade.size())
        PlaceMarker(scrollClip, btnUpgrade[i], {BarEndX(shop_items::Level(kind_, id)), kBarBelowButton, 0.f});
}

// A locked or unknown id leaves both the equipped id and the marker as they were. The id is
// written before the summary is refreshed, so the summary can read the new one.
void ShopListController::SetEquiped(int id) {
    if (id < 0 || id >= count() || shop_items::Level(kind_, id) <= 0) return;
    shop_items::Equipped(kind_) = id;
    PlaceMarker(Equiped, btnWeapon[static_cast<std::size_t>(std::min<int>(id, static_cast<int>(btnWeapon.size()) - 1))],
                {-1.525f, 0.11f, 0.f});
    if (ShopCon) ShopCon->SettextInfoPlayer();
}

// Returns null when no hero has this id, and then all of the heroes end up hidden.
engine::GameObject* ShopListController::ShowHero(int id) {
    engine::GameObject* shown = nullptr;
    for (std::size_t i = 0; i < playerWp.size(); ++i) {
        if (!playerWp[i]) continue;
        const bool on = static_cast<int>(i) == id;
        if (on) shown = playerWp[i].get();
        // Hide first: a figure shown again restarts its attack.
        if (!on) playerWp[i]->SetActive(false);
    }
    if (shown) {
        shown->SetActive(true);
        if (auto* figure = shown->GetComponent<PlayerShopController>()) figure->Equipment();
    }
    return shown;
}

void ShopListController::LoadCharacter(int id) {
    ShowHero(id);
    SelectedAndScrollClip(id);
    SetUpgrade(id);
}

void ShopListController::HandOnFirstUpgrade() {
    if (btnUpgrade.empty() || !btnUpgrade[0]) return;
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    if (!hand) return;
    // The old hand goes only after the new one exists, so a failed creation leaves the old one in
    // place.
    if (tu) engine::Destroy(tu.get());
    hand->transform().SetParent(transform(), false);
    engine::Vector3 at = btnUpgrade[0]->transform().position();
    at.z = -2.f;
    hand->transform().SetPosition(at);
    tu = hand;
    if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
}

bool ShopListController::PressForTutorial(TutorialPress press) {
    // Weapon and gun lists each answer only their own press; false tells the caller that this list
    // did not take it, which is always so for skins.
    const bool mine = (press == TutorialPress::WeaponDialog && kind_ == ShopKind::Weapon) ||
                      (press == TutorialPress::GunDialog && kind_ == ShopKind::Gun);
    if (!mine) return false;
    checkDialog(0);
    return true;
}
