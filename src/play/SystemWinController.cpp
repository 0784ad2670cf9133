/*
 * Pays and shows the reward of a won stage, or shows the result of an arena match. For a stage,
 * ShowStage checks the index, PayStage works out _bnsCoin and _bnsGem and adds them to the totals,
 * and ShowReward prints them. OnclickX2 then requests an advert whose result reaches Doubled,
 * which adds the same amounts once more. Both payments are followed by a save, and doubled_ keeps
 * the second from happening twice.
 */
#include "play/SystemWinController.h"

#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/DialogPop.h"
#include "platform/ui/TextMesh.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <cstddef>

namespace {

// These are indexes from 0, so 159 is shown as Stage 160, and 160 to 175 are the sixteen bosses.
constexpr int kLastCampaignStage = 159;
constexpr int kFirstBossSolo = 160;
constexpr int kLastBossSolo = 175;

std::string Drop(int amount) { return "(+" + std::to_string(amount) + ")"; }

} // namespace

// clang-format off
SystemWinController::SystemWinController()
    : bonusCoin{1000,   1100,   1200,   1300,   1400,   1500,   1600,   1700,   1800,   2500,   // planet 0
                2000,   2200,   2400,   2600,   2800,   3000,   3200,   3400,   3600,   5000,   // 1
                4000,   4200,   4500,   4600,   4800,   5000,   5200,   5400,   5600,   8000,   // 2
                6000,   6200,   6500,   6500,   6800,   7000,   7200,   7400,   7600,   12000,  // 3
                8000,   8200,   8500,   8800,   9000,   9200,   9200,   9500,   9500,   18000,  // 4
                10000,  10500,  11000,  11500,  12000,  12500,  13000,  14000,  15000,  25000,  // 5
                16000,  16000,  17000,  17000,  18000,  18000,  19000,  19000,  20000,  35000,  // 6
                20000,  21000,  22000,  23000,  24000,  25000,  26000,  27000,  28000,  50000,  // 7
                30000,  31000,  32000,  33000,  34000,  35000,  36000,  37000,  38000,  80000,  // 8
                40000,  41000,  42000,  43000,  44000,  45000,  46000,  47000,  48000,  120000, // 9
                50000,  52000,  54000,  56000,  58000,  60000,  62000,  64000,  66000,  150000, // 10
                70000,  72000,  74000,  76000,  78000,  80000,  82000,  84000,  86000,  200000, // 11
                80000,  82000,  84000,  86000,  88000,  90000,  92000,  94000,  96000,  250000, // 12
                100000, 105000, 110000, 115000, 120000, 125000, 130000, 135000, 140000, 300000, // 13
                140000, 145000, 150000, 155000, 160000, 165000, 170000, 175000, 180000, 400000, // 14
                190000, 195000, 200000, 210000, 215000, 220000, 230000, 240000, 250000, 500000, // 15
                250000, 260000, 270000, 275000, 275000, 280000, 280000, 290000, 300000, 600000,
                6000,   12000,  18000,  25000,  36000,  50000,  75000,  120000, 160000, 240000,
                300000, 400000, 500000, 600000, 750000, 900000},
      bonusGem{40, 60, 100, 140, 180, 240, 300, 400, 520, 660, 800, 1000, 1200, 1500, 2000, 2500} {}
// clang-format on

int SystemWinController::StageCoin(int stage) const {
    // Campaign stages read the table directly, ten entries to a planet: stage 12 is the third
    // entry of planet 1, 2400. Boss stages are shifted by 10: 160 reads entry 170, 6000, and 175
    // reads the last entry, 185, 900000.
    if (stage >= 0 && stage <= kLastCampaignStage) return bonusCoin[static_cast<std::size_t>(stage)];
    // The boss-solo stages pay the rising sixteen values at the end of the table, one per boss.
    if (stage >= kFirstBossSolo && stage <= kLastBossSolo)
        return bonusCoin[static_cast<std::size_t>(stage + kBossSoloCoinOffset)];
    engine::Log::Error("SystemWin: stage {} has no coin reward", stage);
    return 0;
}

void SystemWinController::Start() {
    engine::DialogPop::PopIn(transform(), {.smallScale = 0.1f});
    if (GameManager::isArena)
        ShowArena();
    else
        ShowStage();
    // Comes after the payment so that the save holds the new totals.
    SaveGameController::SaveAllGame();
}

// Only displays coinPVP and gemPVP, which RunEnd has copied in; nothing is added to the totals
// here. Next, replay and doubling are not offered for a match.
void SystemWinController::ShowArena() {
    Show(btnNext, false);
    Show(btnReplay, false);
    Write(textMeshStage, "PVP Battle Complete");
    Write(textMeshCoin, std::to_string(coinPVP));
    Write(textMeshCoinDrop, Drop(0));
    Write(textMeshGem, std::to_string(gemPVP));
    Write(textMeshGemDrop, Drop(0));
    Write(textMeshKill, std::to_string(countKillE));
    Show(_btnX2, false);
}

void SystemWinController::ShowStage() {
    // PayStage uses crrStage as an index into bonusStage and the reward tables, so the range is
    // checked against both before anything is paid. When it fails, the doubling button is hidden
    // as well, since there is no reward to double.
    const bool known = crrStage >= 0 && crrStage <= kLastBossSolo &&
                       static_cast<std::size_t>(crrStage) < GameManager::bonusStage.size();
    if (!known) {
        engine::Log::Error("SystemWin: stage {} cannot be won; nothing is paid", crrStage);
        Show(btnNext, false);
        Show(_btnX2, false);
        return;
    }
    if (crrStage < kFirstBossSolo)
        Write(textMeshStage, "Stage " + std::to_string(crrStage + 1) + " Complete");
    else
        Write(textMeshStage, "Boss " + std::to_string(crrStage - kLastCampaignStage) + " Complete");
    // Stage 159 is the last of the campaign, and boss stages do not lead on to one another.
    if (crrStage >= kLastCampaignStage) Show(btnNext, false);
    PayStage();
    ShowReward();
    if (GameManager::Tutorial == 1) {
        Show(btnReplay, false);
        Show(btnNext, false);
    }
    // Checked once, when the dialog starts: without an advert ready at that moment the button
    // stays hidden.
    Show(_btnX2, App::Ad && App::Ad->IsRewardedAdReady());
}

// Works out the reward from the stage's base coins and its planet. Stage 12 has base 2400 and
// planet 1: the first clear pays 4800 coins and 10 * 1 + 15 = 25 gems, a replay 1200 and 5. Stage
// 19 closes the planet with base 5000: first 10000 and 75 gems, later 2500 and 9. Boss stage 160
// pays 12000 and 40 gems first, then 3000 and 4.
void SystemWinController::PayStage() {
    const int p = crrStage / 10;
    const int c = StageCoin(crrStage);
    // A reference, so the increment below marks the clear in GameManager itself. The first-clear
    // test is taken before that, and replays leave the count alone.
    int& clears = GameManager::bonusStage[static_cast<std::size_t>(crrStage)];
    const bool first = clears == 0;
    _bnsCoin = first ? 2 * c : c / 2;
    if (crrStage >= kFirstBossSolo) {
        const int g = bonusGem[static_cast<std::size_t>(crrStage - kFirstBossSolo)];
        _bnsGem = first ? g : g / 10;
    } else if ((crrStage + 1) % 10 == 0) {
        _bnsGem = first ? 30 * p + 45 : 2 * p + 7;
    } else {
        _bnsGem = first ? 10 * p + 15 : p + 4;
    }
    if (first) ++clears;
    engine::AddSaturating(GameManager::totalCoin, _bnsCoin);
    engine::AddSaturating(GameManager::totalGem, _bnsGem);
}

void SystemWinController::ShowReward() {
    Write(textMeshCoin, std::to_string(_bnsCoin));
    // The picked-up loot is only shown; this class does not add it to the totals.
    Write(textMeshCoinDrop, Drop(GameManager::coinDrop));
    Write(textMeshGem, std::to_string(_bnsGem));
    Write(textMeshGemDrop, Drop(GameManager::gemDrop));
    Write(textMeshKill, std::to_string(countKillE));
}

void SystemWinController::OnclickReplay() {
    ButtonSound();
    // RunEnd has already moved GameManager::stage on after the win, so a replay has to set it
    // back.
    GameManager::stage = crrStage;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void SystemWinController::OnclickNext() {
    ButtonSound();
    // The button is hidden from 159 on, but the handler checks again so that a campaign win cannot
    // lead into the boss stages.
    if (crrStage < 0 || crrStage >= kLastCampaignStage) {
        engine::Log::Error("SystemWin: no campaign stage after stage {}", crrStage);
        return;
    }
    GameManager::stage = crrStage + 1;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void SystemWinController::OnclickHome() {
    ButtonSound();
    engine::SceneManager::LoadScene("LoadingShop");
}

void SystemWinController::OnclickX2() {
    ButtonSound();
    // The button stays until an advert has been watched, so presses can repeat; Doubled tests the
    // flag again when a result arrives.
    if (doubled_) return;
    if (!App::Ad) {
        engine::Log::Error("SystemWin: no advert service; the reward is not doubled");
        return;
    }
    // Tied to this dialog: a result that comes after it is gone pays nothing.
    App::Ad->ShowRewardedAd(this, [this](bool watched) { Doubled(watched); });
}

void SystemWinController::Doubled(bool watched) {
    // An advert that was not watched changes nothing and leaves the button up for another try.
    if (!watched || doubled_) return;
    doubled_ = true;
    Show(_btnX2, false);
    // _bnsCoin still holds the single reward here. After a first clear of stage 12, 4800 more is
    // added to the 4800 already paid, and only then is the field doubled to show 9600. Doubling
    // first would pay three times the reward.
    engine::AddSaturating(GameManager::totalCoin, _bnsCoin);
    engine::AddSaturating(GameManager::totalGem, _bnsGem);
    // Plain multiplication fits an int: the highest first reward is 2 * 900000 coins. The running
    // totals have no such bound, hence the saturating add above.
    _bnsCoin *= 2;
    _bnsGem *= 2;
    Write(textMeshCoin, std::to_string(_bnsCoin));
    Write(textMeshGem, std::to_string(_bnsGem));
    engine::AddSaturating(GameManager::progressMission[7], 1);
    engine::AddSaturating(GameManager::progressMissionDaily[4], 1);
    if (engine::Localization::SystemLanguage() == "Vietnamese")
        engine::NativeDialogs::Current().ShowAlert("Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!");
    else
        engine::NativeDialogs::Current().ShowAlert("Congratulations", "The Gift has been received successfully!");
    // Saved at once, like the first reward: a quit before the next save must not lose the paid advert.
    SaveGameController::SaveAllGame();
}

void SystemWinController::Show(const Object& item, bool shown) {
    if (item) item->SetActive(shown);
}

void SystemWinController::Write(const Text& text, const std::string& value) {
    if (text) text->SetText(value);
}
