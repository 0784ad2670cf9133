/*
 * Shows and sells the levels of one sign, whose level lives in GameManager::levelZodiac. Level 0
 * means locked and is paid in gems; levels 1 to 9 are raised with coins. OnclickUpgrade changes
 * the purse and the level first and then calls SetZodiac, which reads the level back to redraw.
 */
#include "menus/ZodiacController.h"

#include "menus/SelectMapController.h"
#include "menus/SkillTreeController.h"
#include "menus/TermFormat.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/ButtonSounds.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

namespace {

constexpr size_t kDescriptionWidth = 30;

void Write(const ZodiacController::Text& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

std::string ZodiacController::Description(int sign, int level) {
    const std::vector<std::string> args{menus::Number(Data::Constellation.At(sign, level)),
                                        menus::Number(Data::Constellation2.At(sign, level))};
    // Terms count signs from 1, so sign 0 reads "zodiac_des_1".
    return menus::Wrap(menus::FormatTerm(engine::Localization::Term("zodiac_des_" + std::to_string(sign + 1)), args),
                       kDescriptionWidth);
}

void ZodiacController::Start() { SetZodiac(); }

void ZodiacController::SetZodiac() {
    const int L = LevelAt(GameManager::levelZodiac, type);
    if (L <= 0) {
        price = priceCoin[0];
        if (spriteCoin) {
            spriteCoin->gameObject()->SetActive(true);
            spriteCoin->SetSprite("gem buy");
        }
        Write(textMeshUpgrade, "Unlock");
        // A locked sign describes level 1, which is what the unlock gives.
        Write(textMeshDes, Description(type, 1));
    } else {
        if (spriteCoin) spriteCoin->SetSprite("coin buy");
        const bool top = L >= kMaxLevel;
        // priceCoin ends at index 9, so level 10 has no entry. The last price stays in the text,
        // and the currency icon is hidden instead.
        if (!top) price = priceCoin[static_cast<size_t>(L)];
        if (spriteCoin) spriteCoin->gameObject()->SetActive(!top);
        Write(textMeshUpgrade, top ? "Max" : "Upgrade");
        Write(textMeshDes, Description(type, std::min(L, kMaxLevel)));
    }
    Write(textMeshPrice, std::to_string(price));
    for (size_t i = 0; i < level.size(); ++i)
        if (level[i]) level[i]->SetActive(static_cast<int>(i) < L);
}

void ZodiacController::OnclickUpgrade() {
    using G = GameManager;
    if (type < 0 || static_cast<size_t>(type) >= G::levelZodiac.size()) return;
    // A reference, so the assignments to L below change the stored level.
    int& L = G::levelZodiac[static_cast<size_t>(type)];
    ButtonSound();
    if (L <= 0) {
        if (G::totalGem < priceCoin[0]) {
            if (selectMapCon) selectMapCon->ChangeColortextGem();
            return;
        }
        G::totalGem -= priceCoin[0];
        L = 1;
        SetZodiac();
        // Only the unlock selects the sign; later upgrades leave the selection alone.
        if (skillTree) skillTree->SetSelectedZodiac(type);
        return;
    }
    // Keeps the index below in range. At level 3 the step costs priceCoin[3], 68500 coins, and
    // leads to level 4.
    if (L > kMaxLevel - 1) return;
    // The price of the step from the level now, whatever was last shown.
    price = priceCoin[static_cast<size_t>(L)];
    if (G::totalCoin < price) {
        if (selectMapCon) selectMapCon->ChangeColortextCoin();
        return;
    }
    G::totalCoin -= price;
    ++L;
    SetZodiac();
}
