// The talent trees on the real "Shop" scene: what each node costs at each level, when a node is lit and its popup
// sells, what a tap on the popup's button does, and the one-popup rule.
#include "support/MenuFixture.h"
#include "support/TalentFixture.h"

#include "menus/MenuKeys.h"
#include "menus/TalentCatalogue.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using menus_test::CountShown;
using menus_test::FaceOf;
using menus_test::MenuFixture;
using menus_test::Node;
using menus_test::Popup;
using menus_test::Shown;
using menus_test::TextOf;
using G = GameManager;

// The coin price of every node by its current level, as the trees are sold.
const std::vector<std::vector<std::vector<int>>> kPrices{
    {{4200, 7800, 12500, 22000, 37400},
     {12800, 20500, 29600},
     {14600, 23300, 34800},
     {36500, 68400, 130000},
     {14400, 30000, 45000},
     {27200, 40000, 88000},
     {18200, 31600, 46800, 65000},
     {10800, 25900, 49400}},
    {{3500, 7500, 12000, 22500, 32400},
     {8600, 22600, 29300},
     {8800, 25400, 33800},
     {10000, 28800, 38800},
     {8500, 17000, 26000, 38000, 55000},
     {9000, 19000, 32500, 48000, 65000},
     {19600, 38500, 66000, 96000},
     {29600, 44400, 62000}},
    {{4000, 8500, 17000, 28000, 38600},
     {6500, 12000, 21000, 34000, 50000},
     {7000, 15000, 25500, 38000, 58000},
     {10500, 18900, 46800, 45500, 68000},
     {28000, 46400, 69800},
     {32500, 52400, 79000},
     {14500, 30600, 53600, 78600, 120000},
     {5200, 8800, 18500, 24000, 32400},
     {6800, 11800, 20500, 27400, 35800},
     {12000, 26000, 39800, 62400, 96000},
     {7700, 14000, 22000, 30500, 40900}},
};

// Every prerequisite of every node learnt once, so any node can be sold.
void OpenEverything() {
    // Filling in place keeps the vectors' sizes and overwrites whatever levels earlier purchases
    // in the same test left behind, so a caller that needs another level for one node must set it
    // after this call.
    for (auto* levels : {&G::levelTalentWp, &G::levelTalentGun, &G::levelTalentDef})
        std::fill(levels->begin(), levels->end(), 1);
}

// Asks the node's own handler instead of pressing a button, so the talent panel need not be open.
// The reference points at the live popup: it must not be used after Close, which destroys that
// object.
UpgradeTalent& Open(int tree, int n) {
    TalentController* node = Node(tree, n);
    EXPECT_NE(node, nullptr);
    node->OnclickMySefl();
    UpgradeTalent* popup = Popup();
    EXPECT_NE(popup, nullptr);
    return *popup;
}

// The step after Destroy gives the engine a frame to remove the popup, so that the next Open
// starts with none on screen. With no popup open only the step runs.
void Close(MenuFixture& menu) {
    if (UpgradeTalent* popup = Popup()) engine::Destroy(popup->gameObject());
    menu.world.Step();
}

// Walks each node from level 0 up to and including its top level. Tree 0 node 0, for example,
// sells at 4200 on level 0 and 37400 on level 4, and on level 5 it reads "Max". Rich runs once,
// before the loops, and nothing refills the counters, so its coins and points must cover all these
// purchases together.
TEST(TalentCost, EveryNodeAndLevelSellsAtItsPriceAndTheTopReadsMax) {
    MenuFixture menu(menus_test::Rich);
    ASSERT_TRUE(menu.booted);
    for (int t = 0; t < 3; ++t) {
        // The loops below index the catalogue by the sizes of kPrices, so a mismatch has to stop
        // the test here.
        ASSERT_EQ(TalentCatalogue::All()[static_cast<size_t>(t)].size(), kPrices[static_cast<size_t>(t)].size());
        for (int n = 0; n < static_cast<int>(kPrices[static_cast<size_t>(t)].size()); ++n) {
            const std::vector<int>& prices = kPrices[static_cast<size_t>(t)][static_cast<size_t>(n)];
            const int top = static_cast<int>(prices.size());
            // The length of a price row is also the node's top level: one price for each step from
            // 0 up to the top.
            ASSERT_EQ(Node(t, n)->maxTalent, top);
            const int points = Node(t, n)->pointUpg;
            for (int level = 0; level <= top; ++level) {
                SCOPED_TRACE("tree " + std::to_string(t) + " node " + std::to_string(n) + " level " +
                             std::to_string(level));
                // This order matters: OpenEverything sets all levels to 1, so the level under test
                // has to be written afterwards or it would be lost.
                OpenEverything();
                TalentCatalogue::Levels(t)[static_cast<size_t>(n)] = level;
                UpgradeTalent& popup = Open(t, n);
                EXPECT_EQ(TextOf(popup.textMeshPoint), std::to_string(points) + " point +");
                // Adding up the three sets of level marks makes the check independent of which set
                // the popup uses for this node. At level 2 exactly two marks may show in all.
                EXPECT_EQ(CountShown({popup.imglevel5.begin(), popup.imglevel5.end()}) +
                              CountShown({popup.imglevel4.begin(), popup.imglevel4.end()}) +
                              CountShown({popup.imglevel3.begin(), popup.imglevel3.end()}),
                          level);
                // Taken just before the tap, because the balance shrinks with each purchase and
                // only the difference is known.
                const int coins = G::totalCoin, spare = G::totalPoint;
                if (level < top) {
                    EXPECT_EQ(TextOf(popup.textMeshPrice), std::to_string(prices[static_cast<size_t>(level)]));
                    EXPECT_TRUE(Shown(popup.Next));
                    EXPECT_TRUE(Shown(popup.Cost));
                    popup.OnclickUpgrade();
                    EXPECT_EQ(G::totalCoin, coins - prices[static_cast<size_t>(level)]);
                    EXPECT_EQ(G::totalPoint, spare - points);
                    EXPECT_EQ(TalentCatalogue::Level(t, n), level + 1);
                } else {
                    // At the top level there is no next value and no price to show. The handler is
                    // still called below, to prove that a tap on a finished node takes neither
                    // coins nor points and does not push the level past the top.
                    EXPECT_EQ(TextOf(popup.textMeshUpgrade), "Max");
                    EXPECT_FALSE(Shown(popup.Next));
                    EXPECT_FALSE(Shown(popup.Cost));
                    popup.OnclickUpgrade();
                    EXPECT_EQ(G::totalCoin, coins);
                    EXPECT_EQ(G::totalPoint, spare);
                    EXPECT_EQ(TalentCatalogue::Level(t, n), top);
                }
                Close(menu);
            }
        }
    }
}

// Pins a few entries by hand, since the cost test compares the catalogue only with the table
// above. A root asks for player level 1, so a new player can start a tree, and no node is free of
// points.
TEST(TalentCost, TheCatalogueHasTheLevelCountsOfItsPriceRowsAndRootsAskLevelOne) {
    const auto& trees = TalentCatalogue::All();
    EXPECT_EQ(trees[0][1].maxTalent(), 3); // Cleave
    EXPECT_EQ(trees[0][6].maxTalent(), 4); // Merciless
    EXPECT_EQ(trees[0][0].maxTalent(), 5); // Fury
    for (const auto& tree : trees) {
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(tree[0].numberlevel, 1);
        for (const TalentNode& node : tree)
            EXPECT_GE(node.pointUpg, 1) << node.name;
    }
    EXPECT_EQ(trees[2][3].name, "Scars");
    EXPECT_EQ(trees[2][3].lockedIcon(), "HP_2");
}

// The three results are kept apart because they follow different rules: a root stays lit even when
// the player's level is too low, the button needs both the prerequisites and the level, and the
// green text depends on the level alone.
struct LookCase {
    const char* name;
    int tree, node;
    std::vector<std::pair<int, int>> learnt; // node, level in the same tree
    int levelPlayer;
    int numberlevel; // the node's level asked, 0: as the catalogue says
    bool lit;
    bool button; // the popup's upgrade button
    bool green;  // "Requires Level" in green
};

// Compares the node's icon and frames, then its popup, with the expected row. A root below its
// level is the case where the two disagree: lit on the tree, yet with no upgrade button in the
// popup.
TEST(TalentLook, PrerequisitesAndPlayerLevelLightANodeAndOpenItsPopup) {
    // The four rows for weapon node 3 show that one of its two branches is enough: node 5 or node
    // 6 lights it, both together do as well, and nodes 1 and 2 without either of them do not.
    const LookCase cases[] = {
        {"a root at level 1", 0, 0, {}, 1, 0, true, true, true},
        {"a root lit below its level, its popup shut", 1, 0, {}, 2, 5, true, false, false},
        {"a node after a learnt root", 0, 1, {{0, 1}}, 3, 0, true, true, true},
        {"a node after a learnt root, player too low", 0, 1, {{0, 1}}, 2, 0, false, false, false},
        {"a node whose condition is at 0", 2, 1, {}, 120, 0, false, false, true},
        {"weapon node 3 after node 5", 0, 3, {{0, 1}, {1, 1}, {5, 1}}, 120, 0, true, true, true},
        {"weapon node 3 after node 6", 0, 3, {{0, 1}, {2, 1}, {6, 1}}, 120, 0, true, true, true},
        {"weapon node 3 after neither", 0, 3, {{0, 1}, {1, 1}, {2, 1}}, 120, 0, false, false, true},
        {"weapon node 3 after both", 0, 3, {{0, 1}, {1, 1}, {2, 1}, {5, 2}, {6, 1}}, 120, 0, true, true, true},
        {"a deep support node", 2, 10, {{0, 1}, {2, 1}, {7, 1}, {8, 1}}, 120, 0, true, true, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps learnt levels from leaking into the next one. Inside
        // the setup the row's own values come after Rich, so they win over anything it sets.
        MenuFixture menu([&] {
            menus_test::Rich();
            G::levelPlayer = c.levelPlayer;
            for (const auto& [n, level] : c.learnt)
                TalentCatalogue::Levels(c.tree)[static_cast<size_t>(n)] = level;
        });
        ASSERT_TRUE(menu.booted);
        TalentController* node = Node(c.tree, c.node);
        ASSERT_NE(node, nullptr);
        // The node has already been set up from the catalogue by now, so changing its required
        // level shows only after SetAllTalent has run again.
        if (c.numberlevel > 0) {
            node->numberlevel = c.numberlevel;
            node->SetAllTalent();
        }
        const TalentNode& entry = TalentCatalogue::All()[static_cast<size_t>(c.tree)][static_cast<size_t>(c.node)];
        EXPECT_EQ(FaceOf(node->spriteIcon), c.lit ? entry.icon : entry.lockedIcon());
        EXPECT_EQ(FaceOf(node->spriteFrameIn), c.lit ? TalentController::TreeColour(c.tree) : "Ngray");
        // A root has a frame of its own, while other nodes take the one for their level count:
        // node 1 of tree 0 has three levels and so gets "Nkhung2_3".
        const std::string frame = c.node == 0 ? "Nkhung2_5a" : "Nkhung2_" + std::to_string(entry.maxTalent());
        EXPECT_EQ(FaceOf(node->spriteFrameOut), c.lit ? frame : "khung 1b color");
        UpgradeTalent& popup = Open(c.tree, c.node);
        EXPECT_EQ(Shown(popup.btnUpgrade), c.button);
        // Reads the required level from the node and not from the catalogue entry, because the
        // second row raises it to 5 on the node only.
        EXPECT_EQ(TextOf(popup.txtRequiredLevel), "Requires Level: " + std::to_string(node->numberlevel));
        // Red and green are told apart by two channels: green text has g at 1 and r at 0, red text
        // the reverse.
        EXPECT_EQ(popup.txtRequiredLevel->color().g, c.green ? 1.f : 0.f);
        EXPECT_EQ(popup.txtRequiredLevel->color().r, c.green ? 0.f : 1.f);
    }
}

// Goes through the real buttons in the order a player would, and checks that one purchase
// refreshes the other nodes while the panel and the popup are still open.
TEST(TalentLook, LearningALevelLightsTheNodesThatFollowAtOnce) {
    MenuFixture menu(menus_test::Rich);
    ASSERT_TRUE(menu.booted);
    ASSERT_EQ(FaceOf(Node(2, 1)->spriteFrameIn), "Ngray");
    ASSERT_TRUE(menu.Press("btnTalent"));
    ASSERT_TRUE(menu.Press("TalentDef0"));
    ASSERT_TRUE(menu.Press("btnUpgrade"));
    // Nodes 1, 2 and 3 were waiting for the root alone. Node 4 stays grey, which shows that the
    // refresh applies each node's own condition and does not light the whole tree.
    for (int n : {1, 2, 3})
        EXPECT_EQ(FaceOf(Node(2, n)->spriteFrameIn), "Ngreen") << n;
    EXPECT_EQ(FaceOf(Node(2, 4)->spriteFrameIn), "Ngray");
    EXPECT_EQ(CountShown(Node(2, 0)->imglevel), 1);
}

// The flags say which counter turns red and whether the level is bought. When a purchase fails,
// level, coins and points must all stay as they were.
struct OutcomeCase {
    const char* name;
    int points, coins;
    bool pointFlash, coinFlash, learnt;
};

TEST(TalentUpgrade, PointsAndCoinsDecideAndTheMissingCounterFlashes) {
    // The first level of this node costs 1 point and 4200 coins, so 4199 is one coin short and the
    // last row ends with both counters at 0. With both short only the point counter flashes, so
    // points are judged before coins.
    const OutcomeCase cases[] = {
        {"points short", 0, 100000, true, false, false},
        {"coins short", 5, 4199, false, true, false},
        {"both short", 0, 0, true, false, false},
        {"enough, exactly", 1, 4200, false, false, true},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture menu([&] {
            menus_test::Rich();
            G::totalPoint = c.points;
            G::totalCoin = c.coins;
        });
        ASSERT_TRUE(menu.booted);
        ASSERT_TRUE(menu.Press("btnTalent"));
        ASSERT_TRUE(menu.Press("TalentWp0"));
        SelectMapController* map = MenuFixture::Root();
        menus_test::Sounds sounds;
        Popup()->OnclickUpgrade();
        EXPECT_EQ(menus_test::Red(map->textMeshSkillPoint), c.pointFlash);
        EXPECT_EQ(menus_test::Red(map->textMeshCoin), c.coinFlash);
        EXPECT_EQ(G::levelTalentWp[0], c.learnt ? 1 : 0);
        EXPECT_EQ(G::totalCoin, c.learnt ? c.coins - 4200 : c.coins);
        EXPECT_EQ(G::totalPoint, c.learnt ? c.points - 1 : c.points);
        // A refused purchase has to be silent. The sounds of a successful one are not checked
        // here.
        if (!c.learnt) {
            EXPECT_TRUE(sounds.Take().empty());
        }
        // The flash is temporary: after 0.3 s both counters must have their normal colour back,
        // whatever the outcome was.
        menu.world.StepSeconds(0.3f);
        EXPECT_FALSE(menus_test::Red(map->textMeshSkillPoint));
        EXPECT_FALSE(menus_test::Red(map->textMeshCoin));
    }
}

TEST(TalentUpgrade, OnePopupAtATimeAndEachLevelPaysItsOwnPrice) {
    MenuFixture menu(menus_test::Rich);
    ASSERT_TRUE(menu.booted);
    ASSERT_TRUE(menu.Press("btnTalent"));
    ASSERT_TRUE(menu.Press("TalentWp0"));
    UpgradeTalent* first = Popup();
    ASSERT_NE(first, nullptr);
    // A second tap on the node (the popup's shade takes a finger's; the node's own handler is asked here).
    Node(0, 0)->OnclickMySefl();
    menu.world.Step();
    // The second call to the node's handler must not have stacked another popup on the first.
    EXPECT_EQ(engine::FindObjectsOfType<UpgradeTalent>().size(), 1u);
    EXPECT_FALSE(menu.Tappable("TalentWp1"));
    const int coins = G::totalCoin;
    // The popup stays open after a purchase and moves on to the next level, so two presses pay
    // 4200 and then 7800, and the label then shows 12500.
    ASSERT_TRUE(menu.Press("btnUpgrade"));
    ASSERT_TRUE(menu.Press("btnUpgrade"));
    EXPECT_EQ(G::totalCoin, coins - 4200 - 7800);
    EXPECT_EQ(TextOf(first->textMeshPrice), "12500");
    // A price shown earlier is not what the next tap pays.
    first->price = 1;
    // Had the tap charged the stored price, it would have taken a single coin. The full 12500
    // shows that the cost is worked out again from the current level.
    ASSERT_TRUE(menu.Press("btnUpgrade"));
    EXPECT_EQ(G::totalCoin, coins - 4200 - 7800 - 12500);
    ASSERT_TRUE(menu.Press("btnClose"));
    menu.world.Step();
    EXPECT_EQ(Popup(), nullptr);
    // Once the first popup is gone another node can open its own, so the one-popup rule does not
    // outlast the popup.
    ASSERT_TRUE(menu.Press("TalentWp1"));
    EXPECT_NE(Popup(), nullptr);
}

TEST(TalentUpgrade, ADescriptionShowsTheValueNowAndNext) {
    MenuFixture menu(menus_test::Rich);
    ASSERT_TRUE(menu.booted);
    // Node 5 is one of the prerequisites of node 3. At level 1 the popup shows the values of level
    // 1 (3% and 1.5%) beside those of level 2 (9% and 4.5%).
    G::levelTalentWp[5] = G::levelTalentWp[3] = 1;
    UpgradeTalent& popup = Open(0, 3);
    EXPECT_EQ(TextOf(popup.textMeshName), "Double Edged Sword");
    EXPECT_NE(TextOf(popup.textMeshDesNow).find("3%"), std::string::npos) << TextOf(popup.textMeshDesNow);
    EXPECT_NE(TextOf(popup.textMeshDesNow).find("1.5%"), std::string::npos) << TextOf(popup.textMeshDesNow);
    EXPECT_NE(TextOf(popup.textMEshDesAfter).find("9%"), std::string::npos) << TextOf(popup.textMEshDesAfter);
    EXPECT_NE(TextOf(popup.textMEshDesAfter).find("4.5%"), std::string::npos) << TextOf(popup.textMEshDesAfter);
    Close(menu);
    for (int t = 0; t < 3; ++t)
        for (int n = 0; n < static_cast<int>(TalentCatalogue::All()[static_cast<size_t>(t)].size()); ++n) {
            const std::string text = UpgradeTalent::Description(t, n, 1);
            // No text may keep a brace from an unfilled placeholder, nor show a raw "_tree_skill"
            // key in place of a sentence.
            EXPECT_EQ(text.find('{'), std::string::npos) << t << " " << n << ": " << text;
            EXPECT_EQ(text.find("_tree_skill"), std::string::npos) << t << " " << n << ": " << text;
        }
}

} // namespace

namespace {

// Press and release each get a frame of their own, so the same key sent twice in a row counts as
// two presses. The arrow loop below relies on this.
void Key(MenuFixture& menu, engine::KeyCode key) {
    engine::Input::PressKey(key);
    menu.world.Step();
    engine::Input::ReleaseKey(key);
    menu.world.Step();
}

TEST(TalentKeys, TOpensThePanelOneAndTwoPickTheTabsReturnOpensANodeAndBackspaceBacksOut) {
    using engine::KeyCode;
    MenuFixture menu(menus_test::Rich);
    ASSERT_TRUE(menu.booted);
    SkillTreeController* window = menus_test::Window();
    Key(menu, KeyCode::T);
    // The panel needs time to come in before its nodes can be tapped. Closing it gets a full
    // second further down.
    menu.world.StepSeconds(0.6f);
    ASSERT_TRUE(menu.Tappable("TalentWp0"));
    // The keys count from one and the tabs from zero, so Alpha2 shows systemTalentAll[1].
    Key(menu, KeyCode::Alpha2);
    EXPECT_TRUE(Shown(window->systemTalentAll[1]));
    EXPECT_FALSE(Shown(window->systemTalentAll[0]));
    Key(menu, KeyCode::Alpha1);
    EXPECT_TRUE(Shown(window->systemTalentAll[0]));
    // The highlight walks onto a node and Return opens its popup; Backspace closes the popup, then the panel.
    auto* keys = engine::FindObjectOfType<MenuKeys>();
    // The limit of 40 turns an unreachable node into a failed assertion instead of an endless
    // loop. The highlight may be on nothing at first, so selected() is tested before its component
    // is asked for.
    for (int i = 0; i < 40 && !(keys->selected() && keys->selected()->GetComponent<TalentController>()); ++i)
        Key(menu, KeyCode::RightArrow);
    ASSERT_TRUE(keys->selected() && keys->selected()->GetComponent<TalentController>());
    Key(menu, KeyCode::Return);
    ASSERT_NE(Popup(), nullptr);
    // Backspace closes one layer at a time. The first press must remove only the popup, and the
    // second one then closes the panel beneath it.
    Key(menu, KeyCode::Backspace);
    menu.world.Step();
    EXPECT_EQ(Popup(), nullptr);
    Key(menu, KeyCode::Backspace);
    menu.world.StepSeconds(1.f);
    EXPECT_FALSE(menu.Tappable("TalentWp0"));
    EXPECT_TRUE(menu.Tappable("btnTalent"));
    // The map's other way into the talents opens the same panel on its first tab.
    window->SetBtnAll(1);
    // The second tab was chosen just before, so finding the first one shown proves that opening
    // the panel resets the tab.
    MenuFixture::Root()->OnclickSkillTree();
    menu.world.StepSeconds(0.6f);
    EXPECT_TRUE(Shown(window->systemTalentAll[0]));
    EXPECT_TRUE(menu.Tappable("TalentWp0"));
}

} // namespace
