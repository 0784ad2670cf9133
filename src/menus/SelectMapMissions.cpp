// The menu root's part in the missions, the calendar and the advert gift.
#include "menus/DailyRewardDialog.h"
#include "menus/MissionTable.h"
#include "menus/SelectMapController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/services/DeviceTime.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

// Places in progressMission that mirror a current value; SetMission overwrites level and stage,
// while the coin slot only rises.
constexpr int kLevelSlot = 2, kStageSlot = 4, kCoinSlot = 8;
// Both the number of daily missions counted and the slot after them, where that count is stored.
constexpr int kFinishedSlot = 5;
constexpr float kAdvertPoll = 5.f;

} // namespace

// Brings the mission counters up to date. A daily mission is finished once its progress reaches
// the table's maximum; with three of the five finished, slot 5 gets 3. The loop stops before slot
// 5, so the total never counts itself.
void SelectMapController::SetMission() {
    using G = GameManager;
    G::progressMission[kLevelSlot] = G::levelPlayer;
    G::progressMission[kStageSlot] = G::key_stage;
    KeepCoinRecord();
    const MissionTable& table = MissionTable::Get();
    countFinishAll = 0;
    for (int j = 0; j < kFinishedSlot; ++j)
        if (G::progressMissionDaily[static_cast<size_t>(j)] >= table.MaxDaily[static_cast<size_t>(j)]) ++countFinishAll;
    G::progressMissionDaily[kFinishedSlot] = countFinishAll;
}

void SelectMapController::KeepCoinRecord() {
    using G = GameManager;
    // Keeps a high-water mark: with 500 recorded, a balance of 300 changes nothing and 650 raises
    // it to 650.
    if (G::totalCoin > G::progressMission[kCoinSlot]) G::progressMission[kCoinSlot] = G::totalCoin;
}

void SelectMapController::RefreshMisionDaily() {
    std::fill(GameManager::receiveDaily.begin(), GameManager::receiveDaily.end(), 0);
    std::fill(GameManager::progressMissionDaily.begin(), GameManager::progressMissionDaily.end(), 0);
}

void SelectMapController::ReadClock() {
    const engine::CalendarDate today = engine::DeviceTime::Today();
    if (today.year >= GameManager::saveYear) GameManager::saveYear = today.year;
    // Clears the daily missions when the saved day number differs from today's; a second visit on
    // the same day leaves them alone.
    if (GameManager::saveDay != today.dayOfYear()) {
        GameManager::saveDay = today.dayOfYear();
        RefreshMisionDaily();
    }
}

void SelectMapController::ShowPointRed() {
    const MissionTable& table = MissionTable::Get();
    if (pointRed) pointRed->SetActive(table.AnyClaimable() || table.AnyClaimableDaily());
}

// Keeps the gift button hidden until a rewarded advert is ready, asking every five seconds. The
// service is tested in each round, as it may not exist yet. Once the button shows, the routine
// ends.
engine::Routine SelectMapController::WaitForRewardedAdReady() {
    if (Gift) Gift->SetActive(false);
    while (!(App::Ad && App::Ad->IsRewardedAdReady()))
        co_await engine::Wait(kAdvertPoll);
    if (Gift) Gift->SetActive(true);
}

void SelectMapController::OnclickMission() {
    ButtonSound();
    if (engine::GameObject* window = engine::Instantiate("SelectMap/Mission")) checkLocal(*window);
}

// The automatic opening asks whether a reward is due; a tap on the button goes straight to
// OnClickRank and skips that test.
void SelectMapController::OpenDailyReward() {
    if (!DailyRewardDialog::Due()) return;
    OnClickRank();
}

void SelectMapController::OnClickRank() {
    if (!_dailyReward) return;
    if (engine::GameObject* dialog = engine::Instantiate(_dailyReward)) checkLocal(*dialog);
}

void SelectMapController::OnclickGift() {
    ButtonSound();
    if (engine::GameObject* window = engine::Instantiate("SelectMap/SystemGift")) checkLocal(*window);
    // The poll has ended once it has shown the button, so it does not bring it back after this.
    if (Gift) Gift->SetActive(false);
}
