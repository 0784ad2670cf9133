/*
 * Shows one shop item with its next level and sells that step. The opener's list, idWp and type
 * have to be in place before Start, which draws the view from them. A tap on the pay button reads
 * level and price afresh, takes the money, raises the level, refreshes the list and redraws, or
 * destroys the dialog at the highest level. Closing plays the pop-out and ends in Delete, which
 * may start the next tutorial step. closing_ and gone_ keep later taps from acting on a dialog
 * that is on its way out.
 */
#include "menus/DialogUpgradeController.h"

#include "menus/ShopController.h"
#include "menus/ShopGunController.h"
#include "menus/ShopItems.h"
#include "menus/ShopListController.h"
#include "menus/ShopWeaponController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/ui/DialogPop.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/GameManagerTables.h"
#include "state/WeaponKind.h"

#include <algorithm>

// Indexed by level / 5. The last two entries share a picture, so levels from 25 up look the same.
const std::array<const char*, 7> DialogUpgradeController::nameFrame{"khung-1", "khung-2", "khung-3", "khung-4",
                                                                    "khung-5", "khung-6", "khung-6"};
const std::array<const char*, 11> DialogUpgradeController::nameSpriteGun{
    "pistol", "mp5", "shootgun", "sniper", "laze", "phao", "ghita", "machineGun", "elecgun", "ball", "gatling"};
const std::array<const char*, 15> DialogUpgradeController::nameSpriteSkin{
    "iron", "drevask", "olvadir",   "daxua",     "santa",   "hentai",   "tavorin", "kelthar",
    "New",  "bufano",  "icondeath", "chrismast", "samurai", "assember", "cowboys"};
const std::array<const char*, 3> DialogUpgradeController::nameSprite3IconInfoWp{"attack", "crit", "att speed"};
const std::array<const char*, 3> DialogUpgradeController::nameSprite3IconInfoSkin{"attack", "heath", "dodge"};
const std::array<const char*, 4> DialogUpgradeController::nameSprite4IconInfoGun{"attack", "crit", "att speed",
                                                                                 "numberbullet"};
// Fourth stat icon by skin index; the first three are shared by the skins.
const std::array<const char*, 15> DialogUpgradeController::nameSpriteLastIconInfoSkin{
    "att speed", "crit",  "heath",  "heath", "crit",   "attack", "attack", "heath",
    "attack",    "heath", "attack", "heath", "attack", "heath",  "attack"};

namespace {

constexpr engine::PopStyle kPop{0.5f, engine::Ease::OutBack, engine::Ease::InBack, false, 0.1f};
// Weapon 2 is lent for the first stage and taken back when the menu starts at the next tutorial stage.
constexpr int kLentWeapon = WeaponKind::kSword;

AudioController* Audio() { return AudioController::Instance(); }

void SetText(const engine::WeakRef<engine::TextMesh>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Only the alpha of the colour changes. An alpha of 0 hides the picture while its object stays
// active.
void SetPicture(const engine::WeakRef<engine::Sprite>& picture, const std::string& sprite, float alpha = 1.f) {
    if (!picture) return;
    picture->SetSprite(sprite);
    engine::Color c = picture->color();
    c.a = alpha;
    picture->SetColor(c);
}

// An index outside the table gives the nearest end instead of reading past it: 9 in a table of
// seven picks entry 6.
template <std::size_t N> const char* Pick(const std::array<const char*, N>& names, int i) {
    return names[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(N) - 1))];
}

} // namespace

void DialogUpgradeController::Start() {
    if (board) engine::DialogPop::PopIn(&board->transform(), kPop);
    SetUpgradeView();
    // The hand is kept in tu so that a later tap can move it to the close button and closing can
    // remove it.
    if (GameManager::Tutorial < 3 && btnUpgrade) {
        if (engine::GameObject* hand = engine::Instantiate("Tutorial")) {
            hand->transform().SetParent(btnUpgrade->transform(), false);
            hand->transform().SetLocalPosition({0.f, 0.f, -2.f});
            hand->transform().SetLocalScale({1.f, 1.f, 1.f});
            tu = hand;
            if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
        }
    }
}

// Looked up on each call through a weak reference; the result is null once the list is gone, and
// callers check for that.
ShopListController* DialogUpgradeController::List() const {
    return Upgrade ? Upgrade->GetComponent<ShopListController>() : nullptr;
}

void DialogUpgradeController::ItemIcon(const Picture& icon, const Text& name, int tier) {
    switch (kind()) {
    case ShopKind::Weapon: {
        const auto& tiers = GameManagerTables::nameSpriteWeapon;
        if (idWp >= 0 && idWp < static_cast<int>(tiers.size()) && !tiers[static_cast<std::size_t>(idWp)].empty()) {
            const auto& row = tiers[static_cast<std::size_t>(idWp)];
            // The tier is held within the weapon's own row, so a weapon with fewer pictures keeps
            // its last: tier 3 in a row of two uses entry 1. Guns and skins have one picture and
            // ignore the tier.
            SetPicture(icon, row[std::min<std::size_t>(static_cast<std::size_t>(std::max(tier, 0)), row.size() - 1)]);
        }
        break;
    }
    case ShopKind::Gun:
        SetPicture(icon, Pick(nameSpriteGun, idWp));
        break;
    case ShopKind::Skin:
        SetPicture(icon, Pick(nameSpriteSkin, idWp));
        break;
    }
    SetText(name, shop_items::Name(kind(), idWp));
}

// Fills one column of four stats. The row counts from 0, so the stats of level 1 are in row 0.
void DialogUpgradeController::StatColumn(const std::array<Text, 4>& texts, const std::array<Picture, 4>& icons, int row,
                                         bool buyView) {
    const auto values = shop_items::StatTexts(kind(), idWp, row, buyView);
    for (std::size_t i = 0; i < texts.size(); ++i)
        SetText(texts[i], values[i]);
    std::array<std::string, 4> names;
    float lastAlpha = 1.f;
    switch (kind()) {
    case ShopKind::Weapon:
        std::copy(nameSprite3IconInfoWp.begin(), nameSprite3IconInfoWp.end(), names.begin());
        names[3] = Pick(ShopController::nameSpriteLastIconInfoWp, idWp);
        // The punch's fourth icon is made transparent instead of being switched off.
        if (idWp == WeaponKind::kPunch) lastAlpha = 0.f;
        break;
    case ShopKind::Gun:
        std::copy(nameSprite4IconInfoGun.begin(), nameSprite4IconInfoGun.end(), names.begin());
        break;
    case ShopKind::Skin:
        std::copy(nameSprite3IconInfoSkin.begin(), nameSprite3IconInfoSkin.end(), names.begin());
        names[3] = Pick(nameSpriteLastIconInfoSkin, idWp);
        break;
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
        SetPicture(icons[i], names[i], i == 3 ? lastAlpha : 1.f);
}

void DialogUpgradeController::SetUpgradeView() {
    const int level = shop_items::Level(kind(), idWp);
    // There may be no price, when no further step is on sale; the price text is then left empty.
    const auto price = UpgradePrices::Of(kind(), idWp, level);
    SetText(textMeshPrice, price ? std::to_string(price->price) : "");
    // Level 0 means not owned yet: one centred column with the stats of level 1 and a buy button.
    // The next-level column is hidden, so its fields are not filled.
    if (level == 0) {
        if (Next) Next->SetActive(false);
        if (FrameItemNow) FrameItemNow->transform()->SetLocalPosition({0.f, 1.4f, 0.f});
        SetPicture(FrameItemNow, nameFrame[0]);
        ItemIcon(SpriteItemNow, textItemNow, 0);
        SetText(textMeshLevelNow, "Lv.1");
        StatColumn(textMeshInfoNow, spriteInfoNow, 0, true);
        SetPicture(btnUpgrade, "Btn_green");
        SetText(textMeshUpgrade, engine::Localization::Term("shop_buy"));
        SetPicture(spriteCoinAndGem, "gem");
        return;
    }
    if (Next) Next->SetActive(true);
    // Moves the frame left of centre to make room for the next level; the buy view puts it at x =
    // 0.
    if (FrameItemNow) FrameItemNow->transform()->SetLocalPosition({-1.5f, 1.4f, 0.f});
    SetText(textMeshLevelNow, "Lv." + std::to_string(level));
    SetText(textMeshLevelAfter, "Lv." + std::to_string(level + 1));
    // At level 4 the left column reads row 3 and the right column row 4.
    StatColumn(textMeshInfoNow, spriteInfoNow, level - 1, false);
    StatColumn(textMeshInfoAfter, spriteInfoAfter, level, false);
    // Whole-number division changes the picture every five levels: at level 4 the item now has
    // tier 0 and the next one tier 1.
    ItemIcon(SpriteItemNow, textItemNow, level / 5);
    ItemIcon(SpriteItemAfter, textItemAfter, (level + 1) / 5);
    // Skins stay on the first frame at every level; weapons and guns take a frame by tier.
    if (kind() == ShopKind::Skin) {
        SetPicture(FrameItemNow, nameFrame[0]);
    } else {
        SetPicture(FrameItemNow, Pick(nameFrame, level / 5));
        SetPicture(FrameItemAfter, Pick(nameFrame, (level + 1) / 5));
    }
    SetPicture(btnUpgrade, "Btn_blue");
    const bool evolve = UpgradePrices::IsEvolve(kind(), level);
    // "Evolve" has no other language yet; "Buy" and "Upgrade" read in the player's.
    SetText(textMeshUpgrade, evolve ? "Evolve" : engine::Localization::Term("defense_upgrade"));
    // Without a price the icon falls back to coins, beside an empty price text.
    const Currency currency = price ? price->currency : Currency::Coin;
    SetPicture(spriteCoinAndGem, currency == Currency::Medal ? "medal"
                                 : currency == Currency::Gem ? "gem"
                                                             : "coin copy");
}

// A shortage of coins or gems is also passed on to the list; for medals there is only the error
// sound.
void DialogUpgradeController::Refuse(Currency currency) {
    if (AudioController* audio = Audio()) audio->SoundError();
    ShopListController* list = List();
    if (!list) return;
    if (currency == Currency::Coin) list->ChangeCoin();
    if (currency == Currency::Gem) list->ChangeGem();
}

void DialogUpgradeController::OnclickUpgrade() {
    if (AudioController* audio = Audio()) audio->SoundButtonAll();
    // The click still sounds, but a tap during the pop-out must not pay.
    if (gone_ || closing_) return;
    using G = GameManager;
    const int level = shop_items::Level(kind(), idWp);
    const auto price = UpgradePrices::Of(kind(), idWp, level);
    // While the loan stands, steps on the lent weapon would be wiped when the menu next takes it back.
    const bool lent = kind() == ShopKind::Weapon && idWp == kLentWeapon && G::Tutorial <= 1;
    if (price && lent) {
        engine::Log::Info("upgrade: weapon {} is lent until the tutorial's weapon stage; no step", idWp);
        if (AudioController* audio = Audio()) audio->SoundError();
    } else if (price) {
        // Pointing at the balance makes the check and the deduction below use the same currency.
        // Anything that is neither coin nor gem is taken from medals.
        int* balance = price->currency == Currency::Coin  ? &G::totalCoin
                       : price->currency == Currency::Gem ? &G::totalGem
                                                          : &G::totalMedal;
        if (*balance < price->price) {
            Refuse(price->currency);
        } else {
            *balance -= price->price;
            // Only for an upgrade; a first purchase has no burst.
            if (level >= 1) InstanceEffBtn();
            // Written before the refreshes below, because SetUpgradeView reads the level again and
            // would otherwise draw the old step and price.
            shop_items::Levels(kind())[static_cast<std::size_t>(idWp)] = level + 1;
            // Counts first purchases as well as upgrades.
            G::progressMission[9] += 1;
            ShopListController* list = List();
            if (list) list->SetAgainInfo(idWp);
            // True only for a purchase from level 0, so an upgrade does not change what is
            // equipped.
            if (level + 1 == 1 && list) list->SetEquipItem(idWp);
            // No next level is left to show, so the dialog goes without a redraw. gone_ is set
            // first so that further taps are ignored.
            if (level + 1 >= UpgradePrices::MaxLevel(kind(), idWp)) {
                gone_ = true;
                engine::Destroy(gameObject());
                return;
            }
            SetUpgradeView();
        }
    }
    // Reached after a refused tap too, so a player who cannot pay is still pointed to the close
    // button.
    if (G::Tutorial <= 3 && tu && btnclose) {
        tu->transform().SetParent(btnclose->transform(), false);
        tu->transform().SetLocalPosition({0.f, 0.f, -2.f});
    }
}

void DialogUpgradeController::InstanceEffBtn() {
    // The effect is placed on both frames, and a frame that is missing is skipped.
    for (const Picture* frame : {&FrameItemNow, &FrameItemAfter}) {
        if (!*frame) continue;
        if (engine::GameObject* eff = engine::Instantiate("Eff/EffBtn")) {
            eff->transform().SetParent((*frame)->transform(), false);
            eff->transform().SetLocalPosition({});
        }
    }
}

void DialogUpgradeController::OnclickClose() {
    if (AudioController* audio = Audio()) audio->SoundButtonAll();
    // Closing twice would start a second pop-out and run Delete again.
    if (closing_ || gone_) return;
    closing_ = true;
    if (btnclose) btnclose->SetEnabled(false);
    // The pop-out ends later, when the dialog may already be destroyed; the weak reference lets
    // the callback notice that and do nothing.
    const engine::WeakRef<DialogUpgradeController> self = this;
    if (board)
        engine::DialogPop::PopOut(
            &board->transform(), kPop,
            [self] {
                if (self) self->Delete();
            },
            gameObject());
    else
        Delete();
    // Takes the hand away at once instead of letting it shrink with the board.
    if (tu) engine::Destroy(tu.get());
}

// Closing the weapon dialog at tutorial stage 2 starts the gun step, and closing the gun dialog at
// stage 3 starts the skin step. The type can match only one of them, so a single close never
// starts both. The list must still exist for either to run.
void DialogUpgradeController::Delete() {
    if (GameManager::Tutorial == 2 && type == 0)
        if (auto* weapons = Upgrade ? Upgrade->GetComponent<ShopWeaponController>() : nullptr)
            weapons->StartTutorialGun();
    if (GameManager::Tutorial == 3 && type == 1)
        if (auto* guns = Upgrade ? Upgrade->GetComponent<ShopGunController>() : nullptr) guns->StartTutorialSkin();
    gone_ = true;
    engine::Destroy(gameObject());
}

// True means the press belongs to this dialog, even when the tap itself was refused or ignored;
// other presses are left to the caller.
bool DialogUpgradeController::PressForTutorial(TutorialPress press) {
    if (press == TutorialPress::Upgrade) {
        OnclickUpgrade();
        return true;
    }
    if (press == TutorialPress::UpgradeClose) {
        OnclickClose();
        return true;
    }
    return false;
}
