#pragma once
// The skin list (tab 2): 15 rows; the posed hero is the one of the equipped weapon or gun (by the panel's last
// weapon or gun tab), trying on the skin viewed.
#include "menus/ShopListController.h"

class ShopSkinController : public ShopListController {
  public:
    std::vector<Object> playerGun; // scene: the gun heroes (`playerWp` holds the weapon heroes)
    Object PlayerShop;             // the posed hero shown

    static constexpr std::array<float, 11> posXScroll{-0.46f, -0.37f, -0.28f, -0.2f, -0.11f, -0.01f,
                                                      0.07f,  0.17f,  0.25f,  0.34f, 0.42f};

    ShopSkinController() : ShopListController(ShopKind::Skin) {}

    void OnclickSkin(engine::GameObject& tapped) { OnclickWeapon(tapped); }
    void SetSkin(int id) { SetEquipItem(id); }
    void SetEquipItem(int id) override;
    void SetEquiped(int id) override;
    void LoadSkin(int id);

  protected:
    void Open() override;
    void LoadCharacter(int id) override;
    float BarEndX(int level) const override;
    float BarClip(int level) const override;
};
