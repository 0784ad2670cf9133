/*
 * Fills the gun list when its tab is enabled, viewing the equipped gun, and picks row frames from
 * gun levels; the base list does the rest.
 */
#include "menus/ShopGunController.h"

#include "menus/ShopController.h"
#include "menus/ShopItems.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"

#include <algorithm>

void ShopGunController::Open() {
    LoadCharacter(GameManager::idGun);
    idWpNow = GameManager::idGun;
    SetLevel();
    SetIcon();
    SetEquiped(idWpNow);
    SettextMeshInfo();
    if (GameManager::Tutorial == 2) tutorialShopGun();
}

void ShopGunController::SetIcon() {
    for (int i = 0; i < std::min(count(), kFramedRows); ++i) {
        const auto row = static_cast<std::size_t>(i);
        // Five levels share a frame: level 7 gives 7 / 5 = 1, the second name, while level 25 and
        // above stay on the last.
        const int tier = std::max(shop_items::Level(kind(), i), 0) / 5;
        if (row < spriteFrame.size() && spriteFrame[row])
            spriteFrame[row]->SetSprite(
                nameFrame[std::min<std::size_t>(static_cast<std::size_t>(tier), nameFrame.size() - 1)]);
    }
}

void ShopGunController::StartTutorialSkin() {
    if (ShopCon) ShopCon->tutorial2();
}
