#pragma once
// One list of the shop: a row per item with its name and level, its stats, its tier icon and frame, an upgrade
// button with a progress bar, and its state (viewed, owned, locked, equipped). A tap on a row views the item on
// the posed hero and equips it when owned; a tap on its upgrade button opens the buy, upgrade and evolve dialog,
// which reports back after each payment. The weapon, gun and skin lists specialise it.
#include "menus/TutorialController.h"
#include "menus/UpgradePrices.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class ClippedSprite;
class Sprite;
class TextMesh;
} // namespace engine

class ShopController;

class ShopListController : public engine::Behaviour, public TutorialPressTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    // The scene's parts of the list; the gun and skin lists name their rows btnGun and btnSkin.
    std::vector<Object> btnWeapon;                                   // scene: row buttons, in item order
    std::vector<Object> btnUpgrade;                                  // scene
    std::vector<Text> textMeshUpgrade;                               // scene
    std::vector<engine::WeakRef<engine::ClippedSprite>> clipUpgrade; // scene
    std::vector<Text> TextMeshName;                                  // scene
    std::array<std::vector<Text>, 4> textMeshInfo;                   // scene: per row the four stat texts
    std::vector<engine::WeakRef<engine::Sprite>> spriteIcon;         // scene
    std::vector<engine::WeakRef<engine::Sprite>> spriteFrame;        // scene
    std::vector<Object> playerWp;                                    // scene: the posed heroes (weapons or guns)
    Object Selected, Equiped, scrollClip;                            // scene
    engine::WeakRef<ShopController> ShopCon;                         // scene
    Object tu;

    int idWpNow = 0; // the item viewed

    static constexpr std::array<float, 5> kScrollX{-0.46f, -0.24f, -0.01f, 0.21f, 0.42f};
    // The level bar lies this far under the middle of its upgrade button; the scroll marker sits on it.
    static constexpr float kBarBelowButton = -0.24f;
    static const std::array<const char*, 6> nameFrame;

    explicit ShopListController(ShopKind kind) : kind_(kind) {}
    ShopKind kind() const { return kind_; }
    int count() const { return UpgradePrices::Count(kind_); }

    // Each time the list's tab shows it.
    void OnEnable() override;

    void OnclickWeapon(engine::GameObject& tapped);
    void OnclickUpgrade(engine::GameObject& tapped);
    void checkDialog(int idD);
    void SetAgainInfo(int idW);
    void ChangeCoin();
    void ChangeGem();
    // The tap on a row and the dialog's call after a buy: equip when owned, and view.
    virtual void SetEquipItem(int id);

    void SetLevel();
    void SettextMeshInfo();
    void SetUpgrade(int id);
    void SelectedAndScrollClip(int id);
    virtual void SetIcon();
    virtual void SetEquiped(int id);

    bool PressForTutorial(TutorialPress press) override;

  protected:
    virtual void Open() = 0;
    // Shows posed hero ID of `playerWp`, dressed in the equipped skin, and hides the others.
    engine::GameObject* ShowHero(int id);
    virtual void LoadCharacter(int id);
    virtual float BarEndX(int level) const;
    virtual float BarClip(int level) const;
    // Places the tutorial hand on item 0's upgrade button.
    void HandOnFirstUpgrade();
    void PlaceMarker(const Object& marker, const Object& under, engine::Vector3 at);

  private:
    ShopKind kind_;
};
