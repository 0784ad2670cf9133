#pragma once
// The melee weapon list (tab 0): 12 rows, icons and frames by tier, the tutorial hand on weapon 0's upgrade.
#include "menus/ShopListController.h"

class ShopWeaponController : public ShopListController {
  public:
    ShopWeaponController() : ShopListController(ShopKind::Weapon) {}

    void SetEquipWeapon(int id) { SetEquipItem(id); }
    void SetIcon() override;
    void StartTutorialGun();
    void tutorialShopWp() { HandOnFirstUpgrade(); }

  protected:
    void Open() override;
};
