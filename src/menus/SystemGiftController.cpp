/*
 * Rolls one gift, shows it with its amount and adds it to the player's totals once a rewarded
 * advert was watched to the end. The roll is kept in GameManager::BonusGift; Watched reads it back
 * and works out the amount again from key_stage. The flags closing_ and asked_, with askedFrame_,
 * keep the two buttons apart: one advert at a time, no closing under a showing advert, and no new
 * watch once closing has begun.
 */
#include "menus/SystemGiftController.h"

#include "menus/MenuWindow.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

namespace {

constexpr int kCoins = 0, kPotions = 1, kGems = 2;

void Show(const SystemGiftController::Object& item, bool shown) {
    if (item) item->SetActive(shown);
}

} // namespace

// Of the rolls 0 to 9, three give coins (0 to 2), three give potions (3 to 5) and four give gems
// (6 to 9).
int SystemGiftController::KindOf(int r) { return r < 3 ? kCoins : r < 6 ? kPotions : kGems; }

int SystemGiftController::Amount(int kind, int keyStage) {
    switch (kind) {
    case kCoins:
        // Each limit already belongs to the next step: key stage 9 gives 3000 coins, 10 gives 5000
        // and 40 gives 10000.
        return keyStage < 10 ? 3000 : keyStage < 25 ? 5000 : keyStage < 40 ? 8000 : 10000;
    case kPotions:
        return keyStage < 20 ? 2 : 4;
    case kGems:
        return 20;
    default:
        return 0;
    }
}

void SystemGiftController::Start() {
    if (board) engine::DialogPop::PopIn(&board->transform(), MenuWindow::kBoard);
    randomGift();
}

void SystemGiftController::randomGift() {
    const int kind = KindOf(engine::Random::Range(0, 10));
    Show(bonusCoin, kind == kCoins);
    Show(bonusHP, kind == kPotions);
    Show(bonusGem, kind == kGems);
    GameManager::BonusGift = kind;
    if (textMesh) textMesh->SetText("x " + std::to_string(Amount(kind, GameManager::key_stage)));
}

void SystemGiftController::OnclickWatch() {
    ButtonSound();
    if (closing_) return;
    // One advert at a time: a second press while it shows would start another and void the first.
    if (asked_ && (askedFrame_ == engine::Time::frameCount || AdvertShowing())) return;
    if (!App::Ad) {
        engine::Log::Error("SystemGift: no advert service");
        return;
    }
    // Both marks are set before the call, so an answer arriving during it can clear asked_ for
    // good. The frame number also refuses a second press in the same frame, when the advert may
    // not yet report that it is showing.
    asked_ = true;
    askedFrame_ = engine::Time::frameCount;
    App::Ad->ShowRewardedAd(this, [this](bool watched) { Watched(watched); });
}

bool SystemGiftController::AdvertShowing() const { return asked_ && App::Ad && App::Ad->IsRewardedAdShowing(); }

void SystemGiftController::Watched(bool watched) {
    // Cleared on either outcome, so after an advert left early the window stays open and the gift
    // can be asked for again.
    asked_ = false;
    if (!watched) return;
    using G = GameManager;
    const int amount = Amount(G::BonusGift, G::key_stage);
    // The saturating add keeps a total near the integer limit from overflowing.
    if (G::BonusGift == kCoins) engine::AddSaturating(G::totalCoin, amount);
    if (G::BonusGift == kPotions) engine::AddSaturating(G::totalHP, amount);
    if (G::BonusGift == kGems) engine::AddSaturating(G::totalGem, amount);
    if (engine::Localization::SystemLanguage() == "Vietnamese")
        engine::NativeDialogs::Current().ShowAlert("Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!");
    else
        engine::NativeDialogs::Current().ShowAlert("Congratulations", "The Gift has been received successfully!");
    engine::AddSaturating(G::progressMission[7], 1);
    engine::AddSaturating(G::progressMissionDaily[4], 1);
    Delete();
}

void SystemGiftController::OnclickClose() {
    ButtonSound();
    // The advert on show is over the window; its end pays the gift.
    if (closing_ || AdvertShowing()) return;
    closing_ = true;
    // A watch started now would end after the window is gone and pay nothing.
    if (btnWatch) btnWatch->SetEnabled(false);
    MenuWindow::Close(board, btnclose, *gameObject());
}

void SystemGiftController::Delete() { engine::Destroy(gameObject()); }
