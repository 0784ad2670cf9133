/*
 * Drives the shop panel's tabs and the stats beside the figure. Start and SetWhenBtnShopAll both
 * change tabs through SelectTab, which swaps the lists and figures and then has SettextInfoPlayer
 * rewrite the numbers. Those come fresh from the saved loadout each time, and `isWp` decides
 * whether the weapon's or the gun's values are shown. The tutorial hand in `tu` belongs to this
 * panel and is removed by the next tab change that goes through SetWhenBtnShopAll.
 */
#include "menus/ShopController.h"

#include "menus/SelectMapController.h"
#include "menus/ShopText.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/IndexController.h"
#include "state/FighterLoadout.h"
#include "state/GameManager.h"

#include <string>

// Indexed by weapon id. Entry 0 is a placeholder for a weapon without an effect, and SetDataPlayer
// makes it transparent.
const std::array<const char*, 12> ShopController::nameSpriteLastIconInfoWp{
    "attack", "stun", "slow", "fire", "ice", "stun", "ice", "stun", "slow", "ice", "stun", "slow"};

namespace {

constexpr engine::Color kTitleOn{0.227451f, 1.f, 1.f, 1.f};
constexpr engine::Color kTitleOff{0.027451f, 0.227451f, 0.333333f, 1.f};
// The panel stands at local y 0.2 when open and far below the screen when closed.
constexpr float kOpenAbove = -3.f;

// Null both for an empty reference and for an object without the component, so callers need a
// single test.
template <class T> T* Of(const engine::WeakRef<engine::GameObject>& go) { return go ? go->GetComponent<T>() : nullptr; }

} // namespace

void ShopController::Start() {
    // Built with the menu, the panel shows its first tab without the back-button hand, which only a tab change
    // by the player places.
    SelectTab(0);
    if (textMeshLevel) textMeshLevel->SetText("LV." + std::to_string(GameManager::levelPlayer));
    SetPet();
}

// Judged by position, because a closed panel is moved away and not deactivated. It starts its
// slide at -4 and counts as open once it rises above -3; on the way to -12 it counts as closed
// below that.
bool ShopController::isOpen() const {
    return gameObject()->activeInHierarchy() && transform()->localPosition().y > kOpenAbove;
}

void ShopController::OnclickBtnShopAll(engine::GameObject& tapped) {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    const auto* index = tapped.GetComponent<IndexController>();
    if (index) SetWhenBtnShopAll(index->index);
}

void ShopController::SetWhenBtnShopAll(int idbtn) {
    // An index without a tab ends here, before any tutorial hand is touched.
    if (!SelectTab(idbtn)) return;
    if (GameManager::Tutorial == 4 && selectMapCon) selectMapCon->tutorialBack();
    if (tu) engine::Destroy(tu.get());
}

// Returns false for an index out of range and then changes nothing. The title, list and figure
// arrays may be shorter than the buttons or have empty entries, so each is tested on its own.
bool ShopController::SelectTab(int idbtn) {
    if (idbtn < 0 || idbtn >= static_cast<int>(btnShopAll.size())) return false;
    tab_ = idbtn;
    if (Selected && btnShopAll[static_cast<std::size_t>(idbtn)]) {
        // Parent first, then place and scale, since both are local to the new button.
        Selected->transform().SetParent(&btnShopAll[static_cast<std::size_t>(idbtn)]->transform(), false);
        Selected->transform().SetLocalPosition({0.f, 0.03f, 0.f});
        Selected->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    // Tabs from 2 up leave `isWp` alone, so the stats and the figure stay on the weapon or gun
    // shown last.
    if (idbtn == 0) isWp = true;
    if (idbtn == 1) isWp = false;
    for (std::size_t i = 0; i < btnShopAll.size(); ++i) {
        const bool on = static_cast<int>(i) == idbtn;
        // The open tab's button takes no taps, so it cannot be chosen again while it is selected.
        if (auto* box = Of<engine::UiHitBox>(btnShopAll[i])) box->SetEnabled(!on);
        if (i < textMeshTitle.size() && textMeshTitle[i]) textMeshTitle[i]->SetColor(on ? kTitleOn : kTitleOff);
    }
    // Hide the others first, so the list that shows refreshes over a quiet panel.
    for (std::size_t i = 0; i < systemShopAll.size(); ++i)
        if (systemShopAll[i] && static_cast<int>(i) != idbtn) systemShopAll[i]->SetActive(false);
    if (static_cast<std::size_t>(idbtn) < systemShopAll.size() && systemShopAll[static_cast<std::size_t>(idbtn)])
        systemShopAll[static_cast<std::size_t>(idbtn)]->SetActive(true);
    if (idbtn <= 1)
        for (int g = 0; g < 2; ++g)
            if (PlayerGunAndWp[static_cast<std::size_t>(g)])
                PlayerGunAndWp[static_cast<std::size_t>(g)]->SetActive(g == idbtn);
    // Has to follow the change of `isWp` above, or the numbers would describe the previous tab.
    SettextInfoPlayer();
    return true;
}

// Copies the loadout's values into the fields and fills info slot 5 itself: the effect chance for
// a weapon, the bullet number for a gun. SettextInfoPlayer writes slots 0 to 4 from those fields
// afterwards.
void ShopController::SetDataPlayer() {
    const LoadoutStats s = FighterLoadout::FromSave().Stats();
    dodge = s.dodge;
    damageSkin = s.damageSkin;
    healthSkin = s.healthSkin;
    percentDmg = s.percentDmg;
    percentHp = s.percentHp;
    percentCrit = s.percentCrit;
    percentatkSpeed = s.percentatkSpeedShop;
    Hp = s.health;
    damagePlayer = s.damagePlayer;

    std::string last;
    bool icon = true;
    std::string iconName = "numberbullet";
    if (isWp) {
        const int w = GameManager::idWp;
        damageWp = s.damageWp;
        crit = s.critWp;
        atkSpeed = s.atkSpeedWpShop;
        // Weapon ids 1 to 11 have an effect: id 4 gives the "ice" icon and its chance in percent.
        // Id 0 or an id past the table shows "None".
        if (w >= 1 && w < static_cast<int>(nameSpriteLastIconInfoWp.size())) {
            iconName = nameSpriteLastIconInfoWp[static_cast<std::size_t>(w)];
            last = shop_text::Percent(s.effChanceWp);
        } else {
            iconName = nameSpriteLastIconInfoWp[0];
            icon = false;
            last = "None";
        }
    } else {
        damageWp = s.damageGun;
        crit = s.critGun;
        atkSpeed = s.atkSpeedGunShop;
        last = shop_text::Number(s.numberBulletGun);
    }
    if (spriteLastInfo) {
        spriteLastInfo->SetSprite(iconName);
        engine::Color c = spriteLastInfo->color();
        // Only the alpha changes, so the icon keeps its tint and comes back when a weapon with an
        // effect is equipped.
        c.a = icon ? 1.f : 0.f;
        spriteLastInfo->SetColor(c);
    }
    if (textMeshInfo[5]) textMeshInfo[5]->SetText(last);
}

void ShopController::SettextInfoPlayer() {
    SetDataPlayer();
    const std::array<std::string, 5> texts{shop_text::Number(damageWp), shop_text::Percent(crit),
                                           shop_text::Number(atkSpeed), shop_text::Number(Hp),
                                           shop_text::Percent(dodge)};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (textMeshInfo[i]) textMeshInfo[i]->SetText(texts[i]);
}

void ShopController::SetPet() {
    // At most one pet shows; an idPet that matches no entry hides them all.
    for (std::size_t i = 0; i < Pets.size(); ++i)
        if (Pets[i]) Pets[i]->SetActive(static_cast<int>(i) == GameManager::idPet);
}

void ShopController::ChangetextCoin() {
    if (selectMapCon) selectMapCon->ChangeColortextCoin();
}

void ShopController::ChangetextGem() {
    if (selectMapCon) selectMapCon->ChangeColortextGem();
}

void ShopController::PlaceHand(int tabButton) {
    // A negative index turns into a huge unsigned value, so this one comparison rejects both ends.
    if (static_cast<std::size_t>(tabButton) >= btnShopAll.size() || !btnShopAll[static_cast<std::size_t>(tabButton)])
        return;
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    if (!hand) return;
    // The old hand goes only once the new one exists, so a failed instantiation leaves the current
    // hint standing.
    if (tu) engine::Destroy(tu.get());
    // A child of the button, the hand moves along while the panel slides in; the map's hands are
    // placed in world space instead.
    hand->transform().SetParent(&btnShopAll[static_cast<std::size_t>(tabButton)]->transform(), false);
    hand->transform().SetLocalPosition({0.f, 0.f, -2.f});
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    tu = hand;
    if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
}

// OnclickShop calls this at tutorial step 2 for tab 1, and tutorial2 at step 3 for tab 2.
void ShopController::tutorial1() { PlaceHand(1); }
void ShopController::tutorial2() { PlaceHand(2); }

// Carries out a tutorial press as a tab change, so the hand is removed as after a real tap, but
// without the button sound. False tells the caller that this press is not one of the shop's.
bool ShopController::PressForTutorial(TutorialPress press) {
    if (press == TutorialPress::GunTab) {
        SetWhenBtnShopAll(1);
        return true;
    }
    if (press == TutorialPress::SkinTab) {
        SetWhenBtnShopAll(2);
        return true;
    }
    return false;
}
