#include "menus/ShopController.h"

#include "menus/SelectMapController.h"
#include "menus/ShopText.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/IndexController.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <cmath>

const std::array<const char*, 12> ShopController::nameSpriteLastIconInfoWp{
    "attack", "stun", "slow", "fire", "ice", "stun", "ice", "stun", "slow", "ice", "stun", "slow"};
const std::array<float, 10> ShopController::showatkspeedShop{0.1f, 0.1f, 0.1f, 0.2f, 0.2f,
                                                             0.3f, 0.3f, 0.4f, 0.4f, 0.5f};

namespace {

constexpr engine::Color kTitleOn{0.227451f, 1.f, 1.f, 1.f};
constexpr engine::Color kTitleOff{0.027451f, 0.227451f, 0.333333f, 1.f};
// The panel stands at local y 0.2 when open and far below the screen when closed.
constexpr float kOpenAbove = -3.f;

int Trunc(float v) { return static_cast<int>(v); }

// Row of an item's stat tables for its level; an owned item saved at level 0 reads as level 1.
int RowFor(const std::vector<int>& levels, int id) { return std::max(LevelAt(levels, id), 1) - 1; }

template <class T> T* Of(const engine::WeakRef<engine::GameObject>& go) { return go ? go->GetComponent<T>() : nullptr; }

} // namespace

void ShopController::Start() {
    // Built with the menu, the panel shows its first tab without the back-button hand, which only a tab change
    // by the player places.
    SelectTab(0);
    if (textMeshLevel) textMeshLevel->SetText("LV." + std::to_string(GameManager::levelPlayer));
    SetPet();
}

bool ShopController::isOpen() const {
    return gameObject()->activeInHierarchy() && transform()->localPosition().y > kOpenAbove;
}

void ShopController::OnclickBtnShopAll(engine::GameObject& tapped) {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    const auto* index = tapped.GetComponent<IndexController>();
    if (index) SetWhenBtnShopAll(index->index);
}

void ShopController::SetWhenBtnShopAll(int idbtn) {
    if (!SelectTab(idbtn)) return;
    if (GameManager::Tutorial == 4 && selectMapCon) selectMapCon->tutorialBack();
    if (tu) engine::Destroy(tu.get());
}

bool ShopController::SelectTab(int idbtn) {
    if (idbtn < 0 || idbtn >= static_cast<int>(btnShopAll.size())) return false;
    tab_ = idbtn;
    if (Selected && btnShopAll[static_cast<std::size_t>(idbtn)]) {
        Selected->transform().SetParent(&btnShopAll[static_cast<std::size_t>(idbtn)]->transform(), false);
        Selected->transform().SetLocalPosition({0.f, 0.03f, 0.f});
        Selected->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    if (idbtn == 0) isWp = true;
    if (idbtn == 1) isWp = false;
    for (std::size_t i = 0; i < btnShopAll.size(); ++i) {
        const bool on = static_cast<int>(i) == idbtn;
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
    SettextInfoPlayer();
    return true;
}

void ShopController::SetDataPlayer() {
    using G = GameManager;
    const int L = G::levelPlayer;
    percentCrit = percentDmg = 0;
    percentHp = percentatkSpeed = 0.f;
    dodge = damageSkin = 0;
    healthSkin = 0.f;
    if (const int s = G::idSkin; s >= 0) {
        const int k = RowFor(G::levelSkin, s);
        dodge = Data::dodgeSkin.At(s, k);
        if (const int t = LevelAt(G::levelTalentDef, 9); t > 0) dodge += Trunc(Data::TalentDef.At(9, t));
        damageSkin = Data::damageSkin.At(s, k);
        healthSkin = Data::hpSkin.At(s, k);
        const int special = Data::specialSkin.At(s, k);
        switch (s) {
        case 0:
            percentatkSpeed = showatkspeedShop[static_cast<std::size_t>(std::min(k, 9))];
            break;
        case 1:
        case 4:
            percentCrit = special;
            break;
        case 2:
        case 3:
        case 7:
        case 9:
        case 11:
        case 13:
            percentHp = static_cast<float>(special);
            break;
        case 5:
        case 6:
        case 8:
        case 10:
        case 12:
            percentDmg = special;
            break;
        default:
            break;
        }
    }
    switch (G::idPet) {
    case 1:
        percentHp += 30.f;
        break;
    case 2:
        percentDmg += 20;
        break;
    case 3:
        percentDmg += 30;
        percentCrit += 10;
        break;
    default:
        break;
    }
    const float base = healthSkin + static_cast<float>(Trunc(std::pow(static_cast<float>(L), 1.4f) * 500.f) + 2000);
    Hp = base + static_cast<float>(Trunc(percentHp * base / 100.f));
    if (const int t = LevelAt(G::levelTalentDef, 3); t > 0)
        Hp += static_cast<float>(Trunc(Hp * Data::TalentDef.At(3, t) / 100.f));
    damagePlayer = damageSkin + 50 * L + 50;

    int damage = 0;
    std::string last;
    bool icon = true;
    std::string iconName = "numberbullet";
    if (isWp) {
        const int w = G::idWp, k = RowFor(G::levelWeapon, w);
        const int d = Data::damageWp.At(w, k);
        const float talent = Data::TalentWp.At(0, LevelAt(G::levelTalentWp, 0));
        damage = damagePlayer + d + Trunc(talent * static_cast<float>(d) / 100.f);
        crit = Data::critchanceWp.At(w, k);
        if (const int t = LevelAt(G::levelTalentWp, 1); t > 0) crit += Trunc(Data::TalentWp.At(1, t));
        atkSpeed = Data::atkSpeedWpShop.At(w, k);
        if (w >= 1 && w < static_cast<int>(nameSpriteLastIconInfoWp.size())) {
            iconName = nameSpriteLastIconInfoWp[static_cast<std::size_t>(w)];
            last = shop_text::Percent(Data::EffChanceWp.At(w, k));
        } else {
            iconName = nameSpriteLastIconInfoWp[0];
            icon = false;
            last = "None";
        }
    } else {
        const int g = G::idGun, k = RowFor(G::levelGun, g);
        const int d = Data::damageGun.At(g, k);
        const float talent = Data::TalentGun.At(0, LevelAt(G::levelTalentGun, 0));
        damage = damagePlayer + d + Trunc(talent * static_cast<float>(d) / 100.f);
        crit = Data::critchanceGun.At(g, k);
        if (const int t = LevelAt(G::levelTalentGun, 1); t > 0) crit += Trunc(Data::TalentGun.At(1, t));
        atkSpeed = Data::atkSpeedGunShop.At(g, k);
        last = shop_text::Number(Data::numberBulletGun.At(g, k));
    }
    if (spriteLastInfo) {
        spriteLastInfo->SetSprite(iconName);
        engine::Color c = spriteLastInfo->color();
        c.a = icon ? 1.f : 0.f;
        spriteLastInfo->SetColor(c);
    }
    if (textMeshInfo[5]) textMeshInfo[5]->SetText(last);
    damage += damage * percentDmg / 100;
    crit += percentCrit;
    atkSpeed += percentatkSpeed;
    damageWp = damage;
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
    if (static_cast<std::size_t>(tabButton) >= btnShopAll.size() || !btnShopAll[static_cast<std::size_t>(tabButton)])
        return;
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    if (!hand) return;
    if (tu) engine::Destroy(tu.get());
    hand->transform().SetParent(&btnShopAll[static_cast<std::size_t>(tabButton)]->transform(), false);
    hand->transform().SetLocalPosition({0.f, 0.f, -2.f});
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    tu = hand;
    if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
}

void ShopController::tutorial1() { PlaceHand(1); }
void ShopController::tutorial2() { PlaceHand(2); }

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
