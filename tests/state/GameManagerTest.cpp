/*
 * Pins down two properties of GameManager's static state: ResetToDefaults leads back to what a new
 * thread starts with, and a change made on one thread stays there. Both tests alter many fields,
 * then compare whole snapshots.
 */
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Joins the saved record with fields read beside it, so a reset that forgets one of them shows up.
// Enemies and columns are compared by number, not by content.
struct Snapshot {
    nlohmann::json saved;
    bool isArena;
    bool isStop;
    int stage;
    int countAds;
    int BonusGift;
    std::size_t enemies;
    std::size_t columns;
    std::string countryCode;

    static Snapshot Take() {
        return {SaveGameController::StateToJson(),
                GameManager::isArena,
                GameManager::isStop,
                GameManager::stage,
                GameManager::countAds,
                GameManager::BonusGift,
                GameManager::AllEnemy.size(),
                GameManager::AllColumn.size(),
                GameManager::countryCode};
    }
    bool operator==(const Snapshot&) const = default;
};

// The join comes before the return, so the new thread has finished writing the snapshot when it is
// read here.
Snapshot FirstUseOnAFreshThread() {
    Snapshot snapshot;
    std::thread([&] { snapshot = Snapshot::Take(); }).join();
    return snapshot;
}

void ChangeSomethingOfEveryKind() {
    GameManager::userID = "fb-1";
    GameManager::userName = "Rin";
    GameManager::countryCode = "VN";
    GameManager::totalCoin = 1;
    GameManager::totalPoint = 40;
    GameManager::levelWeapon = {9};
    GameManager::bonusStage.assign(3, 1);
    GameManager::_languageSave = "Thai";
    GameManager::isArena = true;
    GameManager::isStop = true;
    GameManager::stage = 176;
    GameManager::countAds = 5;
    GameManager::BonusGift = 3;
    GameManager::AllEnemy.emplace_back();
    GameManager::AllColumn.emplace_back();
}

} // namespace

TEST(GameManagerTest, ResetToDefaultsGivesWhatAFreshThreadStartsWith) {
    ChangeSomethingOfEveryKind();
    GameManager::ResetToDefaults();
    EXPECT_EQ(Snapshot::Take(), FirstUseOnAFreshThread());
}

// Worlds on different threads never see each other's state.
TEST(GameManagerTest, EachThreadHasItsOwnState) {
    // Changed first, so that shared state would show up in the other thread as 1 coin instead of
    // 13000.
    ChangeSomethingOfEveryKind();
    const Snapshot here = Snapshot::Take();
    const Snapshot other = FirstUseOnAFreshThread();
    EXPECT_EQ(other.saved["totalCoin"], 13000);
    EXPECT_EQ(other.enemies, 0u);
    EXPECT_FALSE(other.isArena);
    EXPECT_EQ(Snapshot::Take(), here);
    // Later tests may run on this same thread, so the changes are undone.
    GameManager::ResetToDefaults();
}
