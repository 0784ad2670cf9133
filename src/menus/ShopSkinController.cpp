/*
 * Lets the hero of the current weapon or gun try on skins while the list shows their rows. Hero id
 * and skin id are separate here: LoadCharacter takes the former, LoadSkin the latter.
 */
#include "menus/ShopSkinController.h"

#include "menus/PlayerShopController.h"
#include "menus/ShopController.h"
#include "menus/ShopItems.h"
#include "state/GameManager.h"

#include <algorithm>

void ShopSkinController::Open() {
    const bool wp = !ShopCon || ShopCon->isWp;
    // The hero must be chosen before SetEquiped and LoadSkin, since both dress PlayerShop.
    LoadCharacter(wp ? GameManager::idWp : GameManager::idGun);
    idWpNow = GameManager::idSkin;
    SetLevel();
    SetEquiped(idWpNow);
    // With no skin equipped the id is negative, and row 0 is viewed instead.
    LoadSkin(std::max(idWpNow, 0));
    SettextMeshInfo();
}

void ShopSkinController::LoadCharacter(int id) {
    const bool wp = !ShopCon || ShopCon->isWp;
    std::vector<Object>& set = wp ? playerWp : playerGun;
    // Cleared first, so a missing hero leaves null and the later dressing steps are skipped.
    PlayerShop = nullptr;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (!set[i]) continue;
        if (static_cast<int>(i) != id) set[i]->SetActive(false);
    }
    if (id >= 0 && static_cast<std::size_t>(id) < set.size() && set[static_cast<std::size_t>(id)]) {
        PlayerShop = set[static_cast<std::size_t>(id)];
        PlayerShop->SetActive(true);
        if (auto* figure = PlayerShop->GetComponent<PlayerShopController>()) figure->Equipment();
    }
}

void ShopSkinController::LoadSkin(int id) {
    if (auto* figure = PlayerShop ? PlayerShop->GetComponent<PlayerShopController>() : nullptr)
        figure->TryEquipment(id);
    SelectedAndScrollClip(id);
    SetUpgrade(id);
}

void ShopSkinController::SetEquiped(int id) {
    if (id < 0) {
        if (Equiped) Equiped->SetActive(false);
        return;
    }
    ShopListController::SetEquiped(id);
    // The posed hero wears what is equipped.
    if (shop_items::Level(kind(), id) > 0 && PlayerShop)
        if (auto* figure = PlayerShop->GetComponent<PlayerShopController>()) figure->Equipment();
}

// Overridden because the base version would pass the skin id to LoadCharacter as a hero id. A
// locked skin is tried on but not equipped.
void ShopSkinController::SetEquipItem(int id) {
    SetEquiped(id);
    if (id != idWpNow) {
        LoadSkin(id);
        idWpNow = id;
    }
}

float ShopSkinController::BarEndX(int level) const {
    return posXScroll[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(posXScroll.size()) - 1))];
}

// One bar spans ten levels here instead of five per tier: level 5 gives 0.5 - 1 = -0.5, and
// BarEndX puts the marker at -0.01.
float ShopSkinController::BarClip(int level) const { return static_cast<float>(level) / 10.f - 1.f; }
