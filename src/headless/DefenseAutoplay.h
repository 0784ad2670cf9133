#pragma once
// The autoplay bot's hand on the castle in single-player defense: it taps the intro panel, buys a castle level
// whenever it can while slots are still closed, else the cheapest tower level it can pay, through the keys of the
// castle's buttons, and counts what it bought and paid.
#include "platform/input/KeyCode.h"

#include <array>
#include <vector>

class MyTowerController;
class UIGamePlayController;

namespace headless {

class DefenseAutoplay {
  public:
    struct Tally {
        int castleUpgrades = 0;
        int towerUpgrades = 0;
        int diamondsSpent = 0;
    };

    // The castle level from which every slot is open.
    static constexpr int kAllSlotsLevel = 30;

    // One frame's look at the run: the keys to tap now.
    std::vector<engine::KeyCode> Step(const UIGamePlayController& driver, double now);
    const Tally& tally() const { return tally_; }

  private:
    void Count(const MyTowerController& castle);
    std::vector<engine::KeyCode> Buy(const MyTowerController& castle);

    Tally tally_;
    double next_ = 0.;
    int castleLevel_ = 0;
    std::array<int, 6> towerLevels_{};
    std::array<int, 6> towerCharges_{};
};

} // namespace headless
