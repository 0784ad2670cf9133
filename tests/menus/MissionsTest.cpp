// The mission window on the real menu: claiming achievements tier by tier and daily missions once, the bars and
// texts of each row, the counters the menu keeps when it starts, the daily reset, the red dots and the keys.
#include "support/MenuFixture.h"

#include "menus/BonusMissionController.h"
#include "menus/BonusMissionDailyController.h"
#include "menus/DailyRewardDialog.h"
#include "menus/MissionTable.h"
#include "menus/SystemGiftController.h"
#include "menus/SystemMissionController.h"
#include "platform/input/Input.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using menus_test::MenuFixture;
using G = GameManager;

// Drives the mission window of a running menu and checks what each row shows and what a claim
// pays. A test seeds the static counters of GameManager in the lambda given to MenuFixture, since
// the menu reads and adjusts them as it starts. It then opens the window by button name, finds a
// row by its slot, taps or calls its claim, and compares the counters and the row with the mission
// table. The table itself is parsed from good and broken texts, and the last test goes through the
// keys. Coins, gems, progress and claimed tiers are shared by all menus, so expected payments are
// differences from a snapshot.
const MissionTable& Table() { return MissionTable::Get(); }

// The menu on a day whose daily missions are already under way (no reset), the tutorial and calendar done.
void SameDay() {
    // These values are the base of the setups here; a test that needs another day or calendar
    // state overwrites them after the call.
    G::Tutorial = 5;
    G::countDaily = 14;
    // A saved day equal to today's keeps the menu's start from zeroing the daily counters that a
    // test seeds next.
    G::saveDay = MenuFixture::kToday.dayOfYear();
}

// Returns false both when the button takes no press and when no window exists afterwards, so
// callers assert on it before they look for rows.
bool OpenMissions(MenuFixture& menu) {
    if (!menu.Press("btnMission")) return false;
    // The window needs some frames to open, and rows looked up or tapped too early would not be
    // ready.
    menu.world.Step(40);
    return engine::FindObjectOfType<SystemMissionController>() != nullptr;
}

// Achievement and daily rows both number their slots from 0, so the Row type picks the list and
// the slot picks the row in it. The result is null when no such row is found, which callers check
// before using it.
template <class Row> Row* RowOf(int slot) {
    for (Row* row : engine::FindObjectsOfType<Row>())
        if (row->typeOfMission == slot) return row;
    return nullptr;
}

std::string Face(const MissionRow& row) {
    auto* face = row.buttonReceive ? row.buttonReceive->GetComponent<engine::Sprite>() : nullptr;
    return face ? face->spriteName() : "<none>";
}

// Reads the hit box itself, apart from the picture, so a button that looks claimable but takes no
// tap, or the reverse, is caught.
bool TapAreaOn(const MissionRow& row) {
    auto* box = row.buttonReceive ? row.buttonReceive->GetComponent<engine::UiHitBox>() : nullptr;
    return box && box->enabled();
}

std::string Text(const MissionRow::Text& text) { return text ? text->text() : "<none>"; }

// The receive field counts the tiers already claimed, which makes it the index of the next tier to
// pay. The after field is the face expected once a single tap has raised that count by one.
struct ClaimCase {
    int slot, receive, progress;
    const char* before;
    bool gem;
    const char* after;
};

TEST(Missions, AClaimPaysTheReachedTierInItsCurrencyAndShowsTheNextTier) {
    // In the first case 600 is past the thresholds 100 and 500: the tap pays tier 0, receive
    // becomes 1, and 500 is still reached, so the face stays get_2. In the second, 5000 pays tier
    // 3 and the next threshold is 15000, so the face falls back to get_1.
    const ClaimCase cases[] = {
        {0, 0, 600, "get_2", false, "get_2"},   // 600 passed two thresholds: one tier per tap
        {0, 3, 5000, "get_2", false, "get_1"},  // tier 3 pays coins
        {0, 4, 15000, "get_2", true, "get_1"},  // tier 4 pays gems
        {7, 0, 10, "get_2", true, "get_1"},     // adverts pay gems at every tier
        {8, 2, 200000, "get_2", true, "get_1"}, // so does the coin balance
        {9, 5, 300, "get_2", true, "received"}, // the last tier
        {5, 1, 120, "get_2", false, "get_2"},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " receive " + std::to_string(c.receive));
        MenuFixture menu([&] {
            SameDay();
            // The menu's start raises the coin record to the balance when that is higher; a
            // balance of 0 leaves the 200000 seeded for slot 8 as it is.
            G::totalCoin = 0;
            G::progressMission[static_cast<size_t>(c.slot)] = c.progress;
            G::receive[static_cast<size_t>(c.slot)] = c.receive;
        });
        ASSERT_TRUE(OpenMissions(menu));
        auto* row = RowOf<BonusMissionController>(c.slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Face(*row), c.before);
        // Balances and reward are read before the tap, because the claim raises receive and the
        // same index would then name the next tier.
        const int coins = G::totalCoin, gems = G::totalGem;
        const int reward = Table().CoinReceive[static_cast<size_t>(c.slot)][static_cast<size_t>(c.receive)];
        ASSERT_TRUE(menu.Press("Receive" + std::to_string(c.slot)));
        // One currency moves by the whole reward and the other must stay put, so a payment into
        // both or into the wrong one fails.
        EXPECT_EQ(G::totalCoin - coins, c.gem ? 0 : reward);
        EXPECT_EQ(G::totalGem - gems, c.gem ? reward : 0);
        EXPECT_EQ(G::receive[static_cast<size_t>(c.slot)], c.receive + 1);
        EXPECT_EQ(Face(*row), c.after);
        EXPECT_EQ(TapAreaOn(*row), std::string(c.after) == "get_2");
    }
}

TEST(Missions, TheCoinRecordRowFollowsCoinsPaidWhileTheWindowIsOpen) {
    // The balance stands one coin short of the record's first threshold of 10000, so any coin
    // reward from the melee row carries it over.
    MenuFixture menu([] {
        SameDay();
        G::totalCoin = 9999;
        G::progressMission[8] = 9999;
        G::receive[8] = 0;
        G::progressMission[0] = 100; // melee tier 0 reached: it pays coins
        G::receive[0] = 0;
    });
    ASSERT_TRUE(OpenMissions(menu));
    auto* record = RowOf<BonusMissionController>(8);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Text(record->texhMeshprogressMission), "9999");
    EXPECT_EQ(Face(*record), "get_1");
    ASSERT_TRUE(menu.Press("Receive0"));
    ASSERT_GT(G::totalCoin, 9999);
    // The record is brought up to the balance while the menu runs, so frames must pass between the
    // payment and the checks of slot 8.
    menu.world.Step(2);
    EXPECT_EQ(G::progressMission[8], G::totalCoin);
    EXPECT_EQ(Text(record->texhMeshprogressMission), std::to_string(G::totalCoin));
    EXPECT_EQ(Face(*record), "get_2") << "10000 coins reach the first tier";
    EXPECT_TRUE(menu.Tappable("Receive8"));
    // Spending never lowers the record.
    G::totalCoin = 10;
    menu.world.Step(2);
    EXPECT_GE(G::progressMission[8], 10000);
}

// Each case starts a new menu with one seeded row and checks face, tap area, bar, numbers,
// currency icon and caption together, since all of them depend on the same progress and receive
// pair.
TEST(Missions, ARowShowsItsBarProgressAndThresholdForEachState) {
    // The bar's x is progress divided by the current threshold, less 1, and ends at 0 when full:
    // 250 of 500 gives -0.5, 10 of 50 gives -0.8, and nothing gives -1. The number shown is capped
    // at the last threshold, not the current one, so 50000 against /100 reads 40000. With receive
    // at 6 there is no next tier, and the row keeps showing the last threshold.
    const struct {
        int slot, receive, progress;
        const char* face;
        float barX;
        const char* progressText;
        const char* maxText;
    } cases[] = {
        {0, 1, 250, "get_1", -0.5f, "250", "/500"},        // half way to 500
        {0, 0, 50000, "get_2", 0.f, "40000", "/100"},      // capped at the last threshold
        {1, 6, 50000, "received", 0.f, "40000", "/40000"}, // all six tiers taken
        {3, 2, 10, "get_1", 10.f / 50.f - 1.f, "10", "/50"}, {6, 0, 0, "get_1", -1.f, "0", "/5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " receive " + std::to_string(c.receive));
        MenuFixture menu([&] {
            SameDay();
            G::progressMission[static_cast<size_t>(c.slot)] = c.progress;
            G::receive[static_cast<size_t>(c.slot)] = c.receive;
        });
        ASSERT_TRUE(OpenMissions(menu));
        auto* row = RowOf<BonusMissionController>(c.slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Face(*row), c.face);
        EXPECT_EQ(TapAreaOn(*row), std::string(c.face) == "get_2");
        ASSERT_TRUE(row->clip);
        EXPECT_FLOAT_EQ(row->clip->clipRect().x, c.barX);
        EXPECT_EQ(Text(row->texhMeshprogressMission), c.progressText);
        EXPECT_EQ(Text(row->texhMeshMax), c.maxText);
        // The currency icon goes away once no reward is left, so it must be active for both get_1
        // and get_2.
        EXPECT_EQ(row->SpriteGemAndCoin->gameObject()->activeSelf(), std::string(c.face) != "received");
        menu.world.Step(2);
        const std::string face = c.face;
        auto* caption = row->buttonReceive->GetComponentInChildren<engine::TextMesh>(true);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), face == "get_1"   ? "In progress"
                                   : face == "get_2" ? "Claim"
                                                     : "Received")
            << "the button says what a tap does";
        EXPECT_NE(Text(row->texhMeshnameMission).find_first_not_of(' '), std::string::npos);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a name beginning with the raw key means that no text was found for it.
        EXPECT_EQ(Text(row->texhMeshnameMission).rfind("nameMission", 0), std::string::npos)
            << "the name is a written term";
        if (std::string(c.face) != "get_2") {
            EXPECT_FALSE(menu.Tappable("Receive" + std::to_string(c.slot)));
        }
    }
    EXPECT_FLOAT_EQ(MissionRow::BarX(250, 500), -0.5f);
}

// The handlers are called directly, past the tap area that would stop a second tap, so the claim
// method must itself check the threshold and the tier count.
TEST(Missions, TwoClaimsInOneFramePayOnlyTheTiersReached) {
    MenuFixture menu([] {
        SameDay();
        // 200 passes 100 but not 500, so the first call pays tier 0 and the second finds tier 1
        // not reached.
        G::progressMission[0] = 200; // tier 0 only
        // Six is one past the last tier index. With progress at 1 << 30 every threshold is met, so
        // the tier count alone has to stop this claim and keep it from reading beyond the table's
        // row.
        G::receive[1] = 6;
        G::progressMission[1] = 1 << 30;
        G::progressMissionDaily[2] = 10;
    });
    ASSERT_TRUE(OpenMissions(menu));
    const int coins = G::totalCoin, gems = G::totalGem;
    RowOf<BonusMissionController>(0)->OnclickReceive();
    RowOf<BonusMissionController>(0)->OnclickReceive();
    EXPECT_EQ(G::totalCoin - coins, Table().CoinReceive[0][0]);
    EXPECT_EQ(G::receive[0], 1);
    RowOf<BonusMissionController>(1)->OnclickReceive();
    EXPECT_EQ(G::receive[1], 6) << "nothing past the last tier";
    EXPECT_EQ(G::totalGem, gems);
    EXPECT_EQ(G::totalCoin - coins, Table().CoinReceive[0][0]);

    ASSERT_TRUE(menu.Press("Tab1"));
    auto* daily = RowOf<BonusMissionDailyController>(2);
    ASSERT_NE(daily, nullptr);
    daily->OnclickReceive();
    daily->OnclickReceive();
    // The gem snapshot from before the achievement claims still serves, because the check above
    // showed that they paid no gems.
    EXPECT_EQ(G::totalGem - gems, Table().CoinReceiveDaily[2]);
    EXPECT_EQ(G::receiveDaily[2], 1);
}

// A daily mission has one target and one claim, so its row goes from get_2 straight to received,
// with no next tier to show.
TEST(Missions, ADailyMissionPaysGemsOnceThenShowsReceived) {
    MenuFixture menu([] {
        SameDay();
        // 150 is over the target of 100 and must be shown capped, while one advert of three leaves
        // the bar at 1/3 - 1, about -0.67.
        G::progressMissionDaily[0] = 150;
        G::progressMissionDaily[4] = 1;
    });
    ASSERT_TRUE(OpenMissions(menu));
    EXPECT_FALSE(menu.Tappable("ReceiveDaily0")) << "the daily page is hidden behind its tab";
    ASSERT_TRUE(menu.Press("Tab1"));
    auto* row = RowOf<BonusMissionDailyController>(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Face(*row), "get_2");
    EXPECT_EQ(Text(row->texhMeshprogressMission), "100") << "capped at the target";
    EXPECT_EQ(Text(row->texhMeshMax), "/100");
    auto* adverts = RowOf<BonusMissionDailyController>(4);
    EXPECT_EQ(Face(*adverts), "get_1");
    EXPECT_FLOAT_EQ(adverts->clip->clipRect().x, 1.f / 3.f - 1.f);
    const int coins = G::totalCoin, gems = G::totalGem;
    ASSERT_TRUE(menu.Press("ReceiveDaily0"));
    EXPECT_EQ(G::totalGem - gems, Table().CoinReceiveDaily[0]);
    EXPECT_EQ(G::totalCoin, coins);
    EXPECT_EQ(Face(*row), "received");
    EXPECT_FALSE(row->SpriteGemAndCoin->gameObject()->activeSelf());
    EXPECT_FALSE(menu.Tappable("ReceiveDaily0"));
    // The tabs swap their pictures and pages.
    ASSERT_TRUE(menu.Press("Tab0"));
    // The tab of the open page takes no tap and the other one does, so which of them is tappable
    // tells which page is showing.
    EXPECT_TRUE(menu.Tappable("Tab1"));
    EXPECT_FALSE(menu.Tappable("Tab0"));
    EXPECT_FALSE(menu.Tappable("ReceiveDaily1"));
    // Claims stay in memory: the save is written when the menu saves.
    ASSERT_TRUE(menu.Press("btnClose"));
    // Closing takes frames as well; the window is looked for only after it has had time to go.
    menu.world.Step(40);
    EXPECT_EQ(engine::FindObjectOfType<SystemMissionController>(), nullptr);
}

// At its start the menu copies the player level to slot 2 and the stage key to slot 4, lifts slot
// 8 to the balance if that is higher, and counts finished daily missions into daily slot 5.
TEST(MissionMenuStart, TheMenuKeepsLevelStageCoinAndFinishedDailyCounters) {
    const struct { int coins, coinRecord, expectRecord; } cases[] = {{5000, 20000, 20000}, {30000, 20000, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        MenuFixture menu([&] {
            SameDay();
            G::levelPlayer = 33;
            G::key_stage = 27;
            G::totalCoin = c.coins;
            G::progressMission[8] = c.coinRecord;
            // Against the targets 100, 100, 10, 5 and 3, slots 0, 2 and 3 are reached while slot 1
            // has nothing and slot 4 has one of three, which makes 3.
            G::progressMissionDaily = {100, 0, 10, 5, 1, 0};
        });
        EXPECT_EQ(G::progressMission[2], 33);
        EXPECT_EQ(G::progressMission[4], 27);
        EXPECT_EQ(G::progressMission[8], c.expectRecord);
        EXPECT_EQ(G::progressMissionDaily[5], 3) << "melee, wins and bosses are done";
    }
}

TEST(MissionMenuStart, OnANewDayBothDailyArraysStartAgainAfterTheCounters) {
    MenuFixture menu([] {
        SameDay();
        // A saved day other than today's is what sets off the reset.
        G::saveDay = MenuFixture::kToday.dayOfYear() - 1;
        // All five ordinary daily targets are reached here, so a count of yesterday's work would
        // put 5 in the last slot. Zero there shows that no such count outlives the reset.
        G::progressMissionDaily = {100, 100, 10, 5, 3, 2};
        G::receiveDaily = {1, 0, 1, 0, 1, 0};
    });
    EXPECT_EQ(G::saveDay, MenuFixture::kToday.dayOfYear());
    EXPECT_EQ(G::progressMissionDaily, std::vector<int>(6, 0)) << "slot 5 shows 0, not 5";
    EXPECT_EQ(G::receiveDaily, std::vector<int>(6, 0));
}

// The map's dot is the OR of the two dots inside the window, so each case states the achievement
// and daily halves apart and the outer one is worked out from them.
TEST(MissionDots, TheMenusDotShowsExactlyWhenARewardWaitsAndTheWindowsPerPage) {
    const struct {
        const char* what;
        std::function<void()> state;
        bool achievement, daily;
    } cases[] = {
        {"nothing reached", [] {}, false, false},
        {"melee tier 0", [] { G::progressMission[0] = 100; }, true, false},
        {"melee one short", [] { G::progressMission[0] = 99; }, false, false},
        {"all tiers taken",
         [] {
             G::progressMission[0] = 1 << 30;
             G::receive[0] = 6;
         },
         false, false},
        {"level tier 0 from the menu", [] { G::levelPlayer = 5; }, true, false},
        {"daily bosses", [] { G::progressMissionDaily[3] = 5; }, false, true},
        {"daily bosses taken",
         [] {
             G::progressMissionDaily[3] = 5;
             G::receiveDaily[3] = 1;
         },
         false, false},
        {"both",
         [] {
             G::progressMission[7] = 10;
             G::progressMissionDaily[4] = 3;
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture menu([&] {
            SameDay();
            // The start copies level and balance into achievement slots, so both are set low
            // enough to reach no tier; otherwise a dot could come from them and not from the case.
            G::levelPlayer = 1;
            G::totalCoin = 0;
            // The case runs after the base values so that it can replace them, as the one that
            // sets the level to 5 does.
            c.state();
        });
        menu.world.Step();
        SelectMapController* root = MenuFixture::Root();
        ASSERT_TRUE(root && root->pointRed);
        EXPECT_EQ(root->pointRed->activeSelf(), c.achievement || c.daily);
        ASSERT_TRUE(OpenMissions(menu));
        auto* window = engine::FindObjectOfType<SystemMissionController>();
        EXPECT_EQ(window->pointRed->activeSelf(), c.achievement);
        EXPECT_EQ(window->pointRed1->activeSelf(), c.daily);
    }
}

TEST(MissionTable, TheGameTableHoldsTheThresholdsAndAMalformedOneClosesEveryMission) {
    const MissionTable& t = Table();
    EXPECT_EQ(t.Max[0], (std::array<int, 6>{100, 500, 2000, 5000, 15000, 40000}));
    EXPECT_EQ(t.Max[8], (std::array<int, 6>{10000, 50000, 200000, 500000, 1000000, 5000000}));
    EXPECT_EQ(t.Max[9], (std::array<int, 6>{10, 20, 50, 100, 200, 300}));
    EXPECT_EQ(t.MaxDaily, (std::array<int, 6>{100, 100, 10, 5, 3, 5}));
    // Rewards are compared only between neighbouring tiers of the same currency, because a step
    // from coins to gems may well lower the number.
    for (int i = 0; i < MissionTable::kSlots; ++i)
        for (int tier = 1; tier < MissionTable::kTiers; ++tier)
            if (MissionTable::PaysGem(i, tier) == MissionTable::PaysGem(i, tier - 1)) {
                EXPECT_GT(t.CoinReceive[size_t(i)][size_t(tier)], t.CoinReceive[size_t(i)][size_t(tier - 1)])
                    << "rewards grow with the tier, slot " << i;
            }
    // From no JSON at all to the right shape with too few rows: each text must give a reported
    // problem and a closed table, not a partly filled one.
    const char* broken[] = {
        "",
        "[]",
        R"({"achievements": [], "daily": []})",
        R"({"achievements": [{"thresholds": [1,2,3,4,5,6], "rewards": [1,1,1,1,1,1]}], "daily": []})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        std::string problem;
        const MissionTable closed = MissionTable::Parse(text, problem);
        EXPECT_FALSE(problem.empty());
        // A threshold of INT_MAX lies above even the 1 << 30 used as huge progress in these tests,
        // and the zero reward means that a closed mission has nothing to pay.
        EXPECT_EQ(closed.Max[0][0], INT_MAX);
        EXPECT_EQ(closed.CoinReceive[0][0], 0);
    }
    // One fault in an otherwise good table closes it too: falling thresholds, a zero reward, a missing target.
    const std::string good = R"({"achievements": [)" + [] {
        std::string rows;
        for (int i = 0; i < 10; ++i)
            rows += std::string(i ? "," : "") + R"({"thresholds": [1,2,3,4,5,6], "rewards": [1,2,3,4,5,6]})";
        return rows;
    }() + R"(], "daily": [{"target": 1, "reward": 1},{"target": 1, "reward": 1},{"target": 1, "reward": 1},
                         {"target": 1, "reward": 1},{"target": 1, "reward": 1},{"target": 1, "reward": 1}]})";
    std::string problem;
    // The unchanged text has to parse first; only then can a failure below be put down to the
    // single edit made there.
    EXPECT_EQ(MissionTable::Parse(good, problem).Max[9][5], 6);
    EXPECT_TRUE(problem.empty()) << problem;
    // Each pair is an edit of the good text. The first turns 3,4 into 3,3, so equal neighbours are
    // refused as well as falling ones; the last makes a reward a string, which is not taken as a
    // number.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"[1,2,3,4,5,6], \"rewards\"", "[1,2,3,3,5,6], \"rewards\""},
             {"\"rewards\": [1,2,3,4,5,6]}", "\"rewards\": [1,2,0,4,5,6]}"},
             {"{\"target\": 1, \"reward\": 1}", "{\"reward\": 1}"},
             {"\"reward\": 1}", "\"reward\": \"1\"}"}}) {
        std::string text = good;
        // Only the first match is replaced, which leaves one fault per text. A pattern that is not
        // in the text makes replace throw, so a mistyped pair cannot pass unnoticed.
        text.replace(text.find(from), from.size(), to);
        SCOPED_TRACE(to);
        // The first achievement is checked even when the fault is in a daily mission, because one
        // fault closes both lists.
        EXPECT_EQ(MissionTable::Parse(text, problem).Max[0][0], INT_MAX);
        EXPECT_FALSE(problem.empty());
    }
}

} // namespace

namespace {

// The key is held for one frame and released for another, so it is up again before the next call
// and the same key can be pressed anew.
void Key(MenuFixture& menu, engine::KeyCode key) {
    engine::Input::PressKey(key);
    menu.world.Step();
    engine::Input::ReleaseKey(key);
    menu.world.Step();
}

TEST(MissionKeys, MRAndGOpenTheMissionsTheCalendarAndTheGiftAndBackspaceClosesThem) {
    MenuFixture menu([] {
        SameDay();
        // SameDay leaves the calendar finished at 14; this puts it back to an unfinished one for
        // the R key further down.
        G::countDaily = 3;
    });
    menu.world.Step();
    Key(menu, engine::KeyCode::M);
    menu.world.Step(40);
    EXPECT_NE(engine::FindObjectOfType<SystemMissionController>(), nullptr);
    Key(menu, engine::KeyCode::R);
    EXPECT_EQ(engine::FindObjectOfType<DailyRewardDialog>(), nullptr) << "the map's keys wait while a window is on top";
    Key(menu, engine::KeyCode::Backspace);
    menu.world.Step(40);
    EXPECT_EQ(engine::FindObjectOfType<SystemMissionController>(), nullptr);
    Key(menu, engine::KeyCode::R);
    ASSERT_NE(engine::FindObjectOfType<DailyRewardDialog>(), nullptr);
    // The calendar must be gone within the two frames that Key itself runs, while the mission and
    // gift windows are given 40 more to close.
    Key(menu, engine::KeyCode::Backspace);
    EXPECT_EQ(engine::FindObjectOfType<DailyRewardDialog>(), nullptr);
    Key(menu, engine::KeyCode::G);
    menu.world.Step(40);
    ASSERT_NE(engine::FindObjectOfType<SystemGiftController>(), nullptr);
    Key(menu, engine::KeyCode::Backspace);
    menu.world.Step(40);
    EXPECT_EQ(engine::FindObjectOfType<SystemGiftController>(), nullptr);
    Key(menu, engine::KeyCode::G);
    // The same wait that was enough for the gift to open the first time, so finding nothing here
    // does not just mean looking too early.
    menu.world.Step(40);
    EXPECT_EQ(engine::FindObjectOfType<SystemGiftController>(), nullptr) << "the gift button is gone for this menu";
}

} // namespace
