/*
 * Draws one daily mission row and pays its single gem reward. GameManager::receiveDaily works as a
 * claimed flag, where anything but zero means paid, and progressMissionDaily is measured against
 * maxClip. Update redraws when either value changes, and a claim pays, sets the flag and redraws.
 */
#include "menus/BonusMissionDailyController.h"

#include "menus/MissionTable.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/services/Localization.h"
#include "state/GameManager.h"

#include <algorithm>

void BonusMissionDailyController::OnEnable() { SetTextAndSprite(); }

void BonusMissionDailyController::Update() {
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kDailySlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    if (Changed(GameManager::receiveDaily[slot], GameManager::progressMissionDaily[slot])) SetTextAndSprite();
}

void BonusMissionDailyController::SetTextAndSprite() {
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kDailySlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    // The result is unused; the call notes the drawn values so Update stays quiet until they move.
    Changed(GameManager::receiveDaily[slot], GameManager::progressMissionDaily[slot]);
    const int p = GameManager::progressMissionDaily[slot];
    Write(texhMeshnameMission, engine::Localization::Term("nameDailyMission" + std::to_string(typeOfMission + 1)));
    Write(texhMeshMax, "/" + std::to_string(maxClip));
    // A claimed row shows a full bar whatever the progress counter says, and leaves the reward
    // text untouched.
    if (GameManager::receiveDaily[slot] != 0) {
        ShowState(Claim::Received, maxClip, maxClip);
        Write(texhMeshprogressMission, std::to_string(maxClip));
        return;
    }
    ShowState(p < maxClip ? Claim::Locked : Claim::Ready, p, maxClip);
    Write(texhMeshCoin, std::to_string(CoinReceive));
    // Progress beyond the target is cut for the text: 7 of 5 reads 5/5.
    Write(texhMeshprogressMission, std::to_string(std::min(p, maxClip)));
}

void BonusMissionDailyController::OnclickReceive() {
    ButtonSound();
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kDailySlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    // Checked against the live counters, since the row on screen may be older than the tap.
    if (GameManager::receiveDaily[slot] != 0 || GameManager::progressMissionDaily[slot] < maxClip) {
        engine::Log::Info("daily mission {}: not reached or already claimed; nothing is paid", typeOfMission);
        SetTextAndSprite();
        return;
    }
    engine::AddSaturating(GameManager::totalGem, CoinReceive);
    // Raised before the redraw, which then shows the row as received; a second tap stops at the
    // check above.
    ++GameManager::receiveDaily[slot];
    SetTextAndSprite();
}
