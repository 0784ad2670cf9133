#pragma once
// The gun list (tab 1): 11 rows, frames by tier on the first six, the tutorial hand on gun 0's upgrade.
#include "menus/ShopListController.h"

class ShopGunController : public ShopListController {
  public:
    static constexpr int kFramedRows = 6;

    ShopGunController() : ShopListController(ShopKind::Gun) {}

    void SetEquipGun(int id) { SetEquipItem(id); }
    void SetIcon() override;
    void StartTutorialSkin();
    void tutorialShopGun() { HandOnFirstUpgrade(); }

  protected:
    void Open() override;
};
