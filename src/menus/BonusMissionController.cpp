/*
 * Draws one achievement row from two counters and pays its tiers in order. GameManager::receive
 * holds the index of the tier to claim next, which also picks the threshold and reward, while
 * progressMission holds the running progress. Update polls both and redraws on a change; a claim
 * pays, moves the tier on and redraws, leaving the progress as it is.
 */
#include "menus/BonusMissionController.h"

#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"

#include <algorithm>

void BonusMissionController::OnEnable() { SetTextAndSprite(); }

void BonusMissionController::Update() {
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kSlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    if (Changed(GameManager::receive[slot], GameManager::progressMission[slot])) SetTextAndSprite();
}

void BonusMissionController::SetTextAndSprite() {
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kSlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    // Called for its memory of the values, not its result, so the next Update does not redraw for
    // what is drawn here.
    Changed(GameManager::receive[slot], GameManager::progressMission[slot]);
    const int t = GameManager::receive[slot];
    const int p = GameManager::progressMission[slot];
    const int last = maxClip[MissionTable::kTiers - 1];
    if (SpriteGemAndCoin) SpriteGemAndCoin->SetSprite(MissionTable::PaysGem(typeOfMission, t) ? "gem" : "coin copy");
    // Past the last tier there is no threshold to index, so the row stays on the last tier's name
    // and target. Mission numbers in the term count from 1, tiers from 0.
    if (t >= MissionTable::kTiers || t < 0) {
        ShowState(Claim::Received, last, last);
        Write(texhMeshprogressMission, std::to_string(last));
        Write(texhMeshMax, "/" + std::to_string(last));
        Write(texhMeshnameMission, engine::Localization::Term("nameMission" + std::to_string(typeOfMission + 1) + "_" +
                                                              std::to_string(MissionTable::kTiers - 1)));
        return;
    }
    const int threshold = maxClip[static_cast<size_t>(t)];
    ShowState(p < threshold ? Claim::Locked : Claim::Ready, p, threshold);
    Write(texhMeshnameMission,
          engine::Localization::Term("nameMission" + std::to_string(typeOfMission + 1) + "_" + std::to_string(t)));
    Write(texhMeshCoin, std::to_string(CoinReceive[static_cast<size_t>(t)]));
    // Capped by the last threshold, not the current one: with a current target of 10 and a last of
    // 100, progress 70 reads 70/10 and progress 120 reads 100/10.
    Write(texhMeshprogressMission, std::to_string(std::min(p, last)));
    Write(texhMeshMax, "/" + std::to_string(threshold));
}

void BonusMissionController::OnclickReceive() {
    ButtonSound();
    if (typeOfMission < 0 || typeOfMission >= MissionTable::kSlots) return;
    const auto slot = static_cast<size_t>(typeOfMission);
    const int t = GameManager::receive[slot];
    // The button's tap area is only a hint: two taps in one frame, or a tap after the last tier, must not pay.
    if (t < 0 || t >= MissionTable::kTiers || GameManager::progressMission[slot] < maxClip[static_cast<size_t>(t)]) {
        engine::Log::Info("mission {}: tier {} is not reached; nothing is paid", typeOfMission, t);
        SetTextAndSprite();
        return;
    }
    const int reward = CoinReceive[static_cast<size_t>(t)];
    engine::AddSaturating(MissionTable::PaysGem(typeOfMission, t) ? GameManager::totalGem : GameManager::totalCoin,
                          reward);
    // One tier per tap; progress that already passes the next threshold makes the redrawn row
    // claimable again.
    ++GameManager::receive[slot];
    SetTextAndSprite();
}
