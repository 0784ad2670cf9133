#pragma once
// The one dialog that buys and levels a melee weapon, gun or skin: the item now and at the next level side by
// side, the price of the next step with its currency, and a pay button ("Buy", "Upgrade" or "Evolve"). A payment
// reads its price from the item's level at the tap, and pays, steps, equips a bought item, refreshes the list and
// counts the upgrade mission in that tap. At the item's highest level the dialog goes at once.
#include "menus/TutorialController.h"
#include "menus/UpgradePrices.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
class TextMesh;
class UiHitBox;
} // namespace engine

class ShopListController;

class DialogUpgradeController : public engine::Behaviour, public TutorialPressTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;
    using Picture = engine::WeakRef<engine::Sprite>;

    static constexpr const char* kResource = "SelectMap/DialogUpgrade";

    Object board;                                           // scene
    Object Next;                                            // scene: the next-level column
    Picture btnUpgrade;                                     // scene: the pay button's sprite
    Text textMeshUpgrade;                                   // scene
    Picture spriteCoinAndGem;                               // scene
    Text textMeshPrice;                                     // scene
    Picture SpriteItemNow, SpriteItemAfter;                 // scene
    Picture FrameItemNow, FrameItemAfter;                   // scene
    Text textItemNow, textItemAfter;                        // scene: the item's name on its icons
    Text textMeshLevelNow, textMeshLevelAfter;              // scene
    std::array<Text, 4> textMeshInfoNow, textMeshInfoAfter; // scene
    std::array<Picture, 4> spriteInfoNow, spriteInfoAfter;  // scene
    engine::WeakRef<engine::UiHitBox> btnclose;             // scene
    Object tu;

    Object Upgrade; // the list that opened the dialog
    int idWp = 0;   // the item
    int type = 0;   // 0 melee weapon, 1 gun, 2 skin

    static const std::array<const char*, 7> nameFrame;
    static const std::array<const char*, 11> nameSpriteGun;
    static const std::array<const char*, 15> nameSpriteSkin;
    static const std::array<const char*, 3> nameSprite3IconInfoWp;
    static const std::array<const char*, 3> nameSprite3IconInfoSkin;
    static const std::array<const char*, 4> nameSprite4IconInfoGun;
    static const std::array<const char*, 15> nameSpriteLastIconInfoSkin;

    void Start() override;

    void OnclickUpgrade();
    void OnclickClose();
    void Delete();

    bool PressForTutorial(TutorialPress press) override;

    ShopKind kind() const { return static_cast<ShopKind>(type); }
    // The view of the item's current level.
    void SetUpgradeView();

  private:
    ShopListController* List() const;
    void Refuse(Currency currency);
    void InstanceEffBtn();
    void ItemIcon(const Picture& icon, const Text& name, int tier);
    void StatColumn(const std::array<Text, 4>& texts, const std::array<Picture, 4>& icons, int row, bool buyView);
    bool closing_ = false;
    bool gone_ = false;
};
