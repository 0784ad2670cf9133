/*
 * Shows the reward calendar and pays at most one reward per claim. GameManager::countDaily is both
 * the number of rewards taken and the zero-based index of the next, and saveDayReward is the day
 * of the year of the last claim. Due combines the two, ShowDialog draws from them, and
 * ReceiveReward checks Due again before it pays and moves them on.
 */
#include "menus/DailyRewardDialog.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/services/DeviceTime.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

constexpr int kGun = 3, kGunTop = 20;
constexpr int kWeapon = 7, kWeaponTop = 25, kWeaponLevels = 5;
constexpr int kSkin = 9, kSkinTop = 10;
constexpr int kPet = 0;

// Adds levels without passing the top: weapon level 23 plus 5 stops at 25. A level already at or
// above the top is left alone, never lowered. The item index is not checked, so it must exist in
// the list.
void Raise(std::vector<int>& levels, int item, int by, int top) {
    int& level = levels[static_cast<size_t>(item)];
    if (level < top) level = std::min(top, level + by);
}

void Show(const DailyRewardDialog::Object& item, bool shown) {
    if (item) item->SetActive(shown);
}

} // namespace

void DailyRewardDialog::Pay(int count) {
    using G = GameManager;
    using engine::AddSaturating;
    switch (count) {
    case 0:
        AddSaturating(G::totalCoin, 5000);
        break;
    case 1:
        Raise(G::levelGun, kGun, 1, kGunTop);
        break;
    case 2:
        AddSaturating(G::totalGem, 100);
        break;
    case 3:
        AddSaturating(G::totalHP, 10);
        break;
    case 4:
        AddSaturating(G::totalCoin, 10000);
        break;
    case 5:
        AddSaturating(G::totalMedal, 10);
        break;
    case 6:
        // A pet that has been levelled keeps its level; only one below 1 is lifted to 1.
        G::levelPet[kPet] = std::max(G::levelPet[kPet], 1);
        break;
    case 7:
        AddSaturating(G::totalCoin, 20000);
        break;
    case 8:
        AddSaturating(G::totalGem, 150);
        break;
    case 9:
        AddSaturating(G::totalMedal, 15);
        break;
    case 10:
        Raise(G::levelWeapon, kWeapon, kWeaponLevels, kWeaponTop);
        break;
    case 11:
        AddSaturating(G::totalCoin, 50000);
        break;
    case 12:
        AddSaturating(G::totalGem, 200);
        break;
    case 13:
        Raise(G::levelSkin, kSkin, 1, kSkinTop);
        break;
    default:
        engine::Log::Error("DailyReward: no reward for day {}", count + 1);
        break;
    }
}

bool DailyRewardDialog::Due() {
    // Only asks whether the day differs from the last claim, so missed days neither reset the
    // count nor skip a reward.
    return GameManager::countDaily >= 0 && GameManager::countDaily < kDays &&
           GameManager::saveDayReward != engine::DeviceTime::DayOfYear();
}

void DailyRewardDialog::Start() { ShowDialog(); }

void DailyRewardDialog::ShowDialog() {
    const int count = GameManager::countDaily;
    // A count outside the calendar, negative included, is drawn as complete, with nothing to
    // claim; it also keeps the index into _posDays in range.
    if (count >= kDays || count < 0) {
        for (const Object& mark : _receiveObjects)
            Show(mark, true);
        Show(btnReceive, false);
        Show(_lightCurrentDay, false);
        return;
    }
    // With a count of 3, days 0 to 2 carry the mark and day 3 is next.
    for (int d = 0; d < kDays; ++d)
        Show(_receiveObjects[static_cast<size_t>(d)], d < count);
    if (!Due()) return;
    Show(btnReceive, true);
    if (_lightCurrentDay) {
        Show(_lightCurrentDay, true);
        // Local positions are copied, so the highlight lands on the cell only if both sit under
        // parents with the same frame.
        if (const Object& cell = _posDays[static_cast<size_t>(count)])
            _lightCurrentDay->transform().SetLocalPosition(cell->transform().localPosition());
    }
}

void DailyRewardDialog::ReceiveReward() {
    // The button is only a hint: a second tap in the same frame, or a tap after day 14, must not pay.
    if (!Due()) {
        engine::Log::Info("DailyReward: no reward is due (day {}, last taken on day {})", GameManager::countDaily + 1,
                          GameManager::saveDayReward);
        Show(btnReceive, false);
        return;
    }
    // Must come before the count is raised, because the count selects the reward.
    Pay(GameManager::countDaily);
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    GameManager::saveDayReward = engine::DeviceTime::DayOfYear();
    ++GameManager::countDaily;
    ShowDialog();
    // ShowDialog returns early when nothing is due and does not hide the button, so it is hidden
    // here.
    Show(btnReceive, false);
}

void DailyRewardDialog::CloseDialog() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    engine::Destroy(gameObject());
}
