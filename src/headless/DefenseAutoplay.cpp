#include "headless/DefenseAutoplay.h"

#include "defense/DefenseTower.h"
#include "defense/MyTowerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

namespace headless {
namespace {

using K = engine::KeyCode;

// The castle's buttons as their keys: open the panel, buy a level, close the panel; the towers 1 to 6.
constexpr K kOpenPanel = K::T;
constexpr K kBuyCastle = K::Y;
constexpr K kClosePanel = K::X;
constexpr std::array<K, 6> kTowerKeys{K::Alpha1, K::Alpha2, K::Alpha3, K::Alpha4, K::Alpha5, K::Alpha6};
constexpr K kTapPanel = K::Return;
// A purchase at most this often, so each key press is seen on its own.
constexpr double kBuyEvery = 0.25;

const DefenseTower* TowerIn(const MyTowerController& castle, std::size_t slot) {
    const auto& go = castle.systemGun[slot];
    return go ? go->GetComponentInChildren<DefenseTower>(true) : nullptr;
}

} // namespace

std::vector<engine::KeyCode> DefenseAutoplay::Step(const UIGamePlayController& driver, double now) {
    if (driver.tut && driver.tut->activeInHierarchy()) return {kTapPanel};
    const auto* castle = engine::FindObjectOfType<MyTowerController>();
    if (!castle) return {};
    Count(*castle);
    if (driver.checkLose || now < next_) return {};
    next_ = now + kBuyEvery;
    return Buy(*castle);
}

void DefenseAutoplay::Count(const MyTowerController& castle) {
    if (castleLevel_ > 0)
        for (int l = castleLevel_; l < castle.level; ++l) {
            tally_.diamondsSpent += l;
            ++tally_.castleUpgrades;
        }
    castleLevel_ = castle.level;
    for (std::size_t i = 0; i < towerLevels_.size(); ++i) {
        const DefenseTower* tower = TowerIn(castle, i);
        if (!tower) continue;
        // One press buys one level: a rise is paid at the price it had before.
        if (towerLevels_[i] > 0 && tower->level > towerLevels_[i]) {
            tally_.diamondsSpent += towerCharges_[i];
            ++tally_.towerUpgrades;
        }
        towerLevels_[i] = tower->level;
        towerCharges_[i] = tower->ChargedPrice();
    }
}

std::vector<engine::KeyCode> DefenseAutoplay::Buy(const MyTowerController& castle) {
    const bool panel = castle.systemUpgrade && castle.systemUpgrade->activeSelf();
    // Castle levels first, while slots are closed; the diamonds it cannot use go to the towers.
    if (castle.level < kAllSlotsLevel && GameManager::totalDiamond >= castle.level)
        return {panel ? kBuyCastle : kOpenPanel};
    const int open = MyTowerController::LookIndex(castle.level);
    int cheapest = -1;
    for (int i = 0; i < open; ++i) {
        const DefenseTower* tower = TowerIn(castle, static_cast<std::size_t>(i));
        if (!tower || tower->ChargedPrice() > GameManager::totalDiamond) continue;
        if (cheapest < 0 || tower->ChargedPrice() < TowerIn(castle, static_cast<std::size_t>(cheapest))->ChargedPrice())
            cheapest = i;
    }
    if (cheapest < 0) return {};
    // The panel is closed first, as a player would before reaching for a tower.
    if (panel) return {kClosePanel};
    return {kTowerKeys[static_cast<std::size_t>(cheapest)]};
}

} // namespace headless
