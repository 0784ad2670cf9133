#pragma once
// One achievement row of the mission window: its bar, progress, current threshold and reward, and the claim of
// the current tier.
#include "menus/MissionRow.h"
#include "menus/MissionTable.h"

#include <array>

class BonusMissionController : public MissionRow {
  public:
    std::array<int, MissionTable::kTiers> maxClip{};     // scene
    std::array<int, MissionTable::kTiers> CoinReceive{}; // scene

    void OnEnable() override;
    // A counter that moves while the window is open (the coin record, a gift's advert) shows at once.
    void Update() override;
    void SetTextAndSprite();
    // Pays the current tier once it is reached; a tap on a tier not reached, or past the last, pays nothing.
    void OnclickReceive();
};
