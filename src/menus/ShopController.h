#pragma once
// The equipment shop panel of the menu: a tab row with a list per tab (weapons, guns, skins, pets and potions),
// the posed heroes of weapons and guns, the equipped pet's figure, the loadout summary and the level label. The
// menu root slides it in and out and saves; the panel writes no game state.
#include "menus/TutorialController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
class TextMesh;
} // namespace engine

class SelectMapController;

class ShopController : public engine::Behaviour, public TutorialPressTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    static constexpr int kTabs = 4;

    std::vector<Object> btnShopAll;                    // scene: tab buttons, in tab order
    std::vector<Object> systemShopAll;                 // scene: each tab's list panel
    std::array<Object, 2> PlayerGunAndWp;              // scene: 0 weapon heroes, 1 gun heroes
    std::array<Object, 4> Pets;                        // scene: by pet id
    engine::WeakRef<SelectMapController> selectMapCon; // scene
    Object Selected;                                   // scene
    std::vector<Text> textMeshTitle;                   // scene: tab titles
    std::array<Text, 6> textMeshInfo;                  // scene: damage, crit, attack speed, health, dodge, last row
    Text textMeshLevel;                                // scene
    engine::WeakRef<engine::Sprite> spriteLastInfo;    // scene
    Object tu;

    bool isWp = true;
    int dodge = 0, damageSkin = 0, damagePlayer = 0, damageWp = 0, percentDmg = 0, crit = 0, percentCrit = 0;
    float Hp = 0.f, healthSkin = 0.f, percentHp = 0.f, atkSpeed = 0.f, percentatkSpeed = 0.f;

    static const std::array<const char*, 12> nameSpriteLastIconInfoWp;

    void Start() override;

    void OnclickBtnShopAll(engine::GameObject& tapped);
    void SetWhenBtnShopAll(int idbtn);
    void SettextInfoPlayer();
    void SetDataPlayer();
    void SetPet();
    void ChangetextCoin();
    void ChangetextGem();
    void tutorial1();
    void tutorial2();

    bool PressForTutorial(TutorialPress press) override;

    int tab() const { return tab_; }
    // Slid in over the map (the menu root moves it up from below the screen).
    bool isOpen() const;

  private:
    bool SelectTab(int idbtn);
    void PlaceHand(int tabButton);
    int tab_ = 0;
};
