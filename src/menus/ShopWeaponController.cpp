/*
 * Opens the weapon list on the weapon whose id the game state holds, and draws each row's icon and
 * frame by its level tier. Opening loads that weapon first, then refreshes levels, icons and
 * texts, then marks it equipped; the tutorial hand comes last, and only while the tutorial stands
 * at 1.
 */
#include "menus/ShopWeaponController.h"

#include "menus/ShopController.h"
#include "menus/ShopItems.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"
#include "state/GameManagerTables.h"

#include <algorithm>

void ShopWeaponController::Open() {
    LoadCharacter(GameManager::idWp);
    idWpNow = GameManager::idWp;
    SetLevel();
    SetIcon();
    SettextMeshInfo();
    SetEquiped(idWpNow);
    if (GameManager::Tutorial == 1) tutorialShopWp();
}

void ShopWeaponController::SetIcon() {
    const auto& icons = GameManagerTables::nameSpriteWeapon;
    for (int i = 0; i < count(); ++i) {
        // Five levels make a tier, so level 12 gives tier 2. A negative level counts as 0, and a
        // tier past the last picture keeps the last one.
        const int tier = std::max(shop_items::Level(kind(), i), 0) / 5;
        const auto row = static_cast<std::size_t>(i);
        if (row < spriteIcon.size() && spriteIcon[row] && row < icons.size() && !icons[row].empty())
            spriteIcon[row]->SetSprite(
                icons[row][std::min<std::size_t>(static_cast<std::size_t>(tier), icons[row].size() - 1)]);
        if (row < spriteFrame.size() && spriteFrame[row])
            spriteFrame[row]->SetSprite(
                nameFrame[std::min<std::size_t>(static_cast<std::size_t>(tier), nameFrame.size() - 1)]);
    }
}

void ShopWeaponController::StartTutorialGun() {
    if (ShopCon) ShopCon->tutorial1();
}
