#pragma once
// One daily mission row of the mission window: its bar, progress, target and gem reward, claimed once a day.
#include "menus/MissionRow.h"

class BonusMissionDailyController : public MissionRow {
  public:
    int maxClip = 1;     // scene
    int CoinReceive = 0; // scene

    void OnEnable() override;
    // A counter that moves while the window is open (the coin record, a gift's advert) shows at once.
    void Update() override;
    void SetTextAndSprite();
    // Pays once the target is reached and only once until the daily reset.
    void OnclickReceive();
};
