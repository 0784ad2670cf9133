// The stage map on the real "Shop" scene: which planets and stages open for a campaign's progress, what they show,
// and what a tap on a stage or a boss starts.
#include "support/MenuFixture.h"

#include "menus/MapController.h"
#include "menus/StageController.h"
#include "menus/WindowStageController.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using menus_test::MenuFixture;

// Finds a planet's button by its name in the scene. The result is null when there is no such
// object or it carries no MapController.
MapController* Planet(int p) {
    engine::GameObject* go = engine::GameObject::Find("Planet" + std::to_string(p));
    return go ? go->GetComponent<MapController>() : nullptr;
}

// A planet or stage counts as open when its hit box takes taps. Both tests below use this, apart
// from the picture it shows.
bool Open(const engine::Component& c) { return c.GetComponent<engine::UiHitBox>()->enabled(); }

std::string Face(const engine::Component& c) { return c.GetComponent<engine::Sprite>()->spriteName(); }

// One planet at one point of the campaign. A closed planet has no window, so its openStages is
// never compared.
struct PlanetCase {
    int keyStage;
    int planet;
    bool open;
    const char* text; // nullptr: not shown
    bool boss;
    int openStages; // of the planet's window
};

// The rows stand on both sides of each border. A planet opens once key_stage reaches ten times its
// number, and its boss once all ten of its stages are behind. At 9 planet 0 reads "9/10" without a
// boss and planet 1 is closed; at 10 the boss of planet 0 is there and planet 1 opens with "0/10"
// and one stage.
TEST(StageMap, PlanetsAndStagesOpenWithTheCampaign) {
    const PlanetCase cases[] = {
        {0, 0, true, "0/10", false, 1},    {0, 1, false, nullptr, false, 0},  {0, 15, false, nullptr, false, 0},
        {9, 0, true, "9/10", false, 10},   {9, 1, false, nullptr, false, 0},  {9, 15, false, nullptr, false, 0},
        {10, 0, true, "10/10", true, 10},  {10, 1, true, "0/10", false, 1},   {10, 15, false, nullptr, false, 0},
        {159, 0, true, "10/10", true, 10}, {159, 1, true, "10/10", true, 10}, {159, 15, true, "9/10", false, 10},
        {160, 0, true, "10/10", true, 10}, {160, 1, true, "10/10", true, 10}, {160, 15, true, "10/10", true, 10},
    };
    for (const PlanetCase& c : cases) {
        SCOPED_TRACE("key_stage " + std::to_string(c.keyStage) + " planet " + std::to_string(c.planet));
        // Each row starts a menu of its own, since the planets have to be set up from this row's
        // progress.
        MenuFixture menu([&] {
            GameManager::key_stage = c.keyStage;
            GameManager::Tutorial = 5;
        });
        ASSERT_TRUE(menu.booted);
        MapController* planet = Planet(c.planet);
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(Open(*planet), c.open);
        // Both sprite lists are indexed by the planet's number; the open state chooses the list.
        EXPECT_EQ(Face(*planet), c.open ? planet->nameSpriteSelect[static_cast<size_t>(c.planet)]
                                        : planet->nameSpriteLock[static_cast<size_t>(c.planet)]);
        EXPECT_EQ(planet->Planet->activeSelf(), c.open);
        EXPECT_EQ(planet->stBoss->activeSelf(), c.boss);
        // A closed planet has no expected text, so its label is not compared.
        if (c.text) {
            EXPECT_EQ(planet->textMeshStage->text(), c.text);
        }
        EXPECT_EQ(menu.Tappable("Boss" + std::to_string(c.planet)), c.boss);
        // A closed planet must refuse the tap, and there is no window to look into, so the row
        // ends here.
        if (!c.open) {
            EXPECT_FALSE(menu.Tappable("Planet" + std::to_string(c.planet)));
            continue;
        }
        ASSERT_TRUE(menu.Press("Planet" + std::to_string(c.planet)));
        menu.world.Step(40);
        int open = 0;
        // The stages are searched for in the whole scene, so a stage left over from another
        // planet's window would fail the idMap test.
        for (StageController* stage : engine::FindObjectsOfType<StageController>()) {
            EXPECT_EQ(stage->idMap, c.planet);
            // The index counts through the whole campaign, not within the planet. With key_stage
            // at 10, planet 1 has the stages 10 to 19 and only stage 10 is open; at 159 all ten
            // stages of planet 15 are.
            const bool shouldOpen = stage->index() <= c.keyStage;
            EXPECT_EQ(Open(*stage), shouldOpen) << stage->index();
            EXPECT_EQ(Face(*stage), shouldOpen ? "stage_pick" : "stage_lock");
            EXPECT_EQ(stage->LockStage->activeSelf(), !shouldOpen);
            open += shouldOpen ? 1 : 0;
        }
        EXPECT_EQ(open, c.openStages);
    }
}

// Planet 10 uses the pictures of another planet, so its sprite names do not follow from its
// number.
TEST(StageMap, PlanetTenIsKublothWithThePicturesOfPlanetFourAndStagesOneHundredOn) {
    MenuFixture menu([] {
        GameManager::key_stage = 105;
        GameManager::Tutorial = 5;
    });
    MapController* planet = Planet(10);
    EXPECT_EQ(planet->nameSpriteLock[10], "planet4_lock");
    EXPECT_EQ(Face(*planet), "planet4_select");
    ASSERT_TRUE(menu.Press("Planet10"));
    menu.world.Step(40);
    auto* window = engine::FindObjectOfType<WindowStageController>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textMeshtitle->text(), "KUBLOTH");
    std::vector<int> indexes;
    for (StageController* stage : engine::FindObjectsOfType<StageController>())
        indexes.push_back(stage->index());
    // The order in which the scene search returns the stages is not relied on, so the indexes are
    // sorted before the first and last are read.
    std::sort(indexes.begin(), indexes.end());
    // The size is asserted first because front and back of an empty vector are undefined.
    ASSERT_EQ(indexes.size(), 10u);
    EXPECT_EQ(indexes.front(), 100);
    EXPECT_EQ(indexes.back(), 109);
    // A stage tap sets its index and goes through the loading screen.
    ASSERT_TRUE(menu.Press("Stage3"));
    // The button's number counts within the window: stage 3 of planet 10 is 10 * 10 + 3 = 103.
    EXPECT_EQ(GameManager::stage, 103);
    EXPECT_TRUE(menus_test::In("LoadingGamePlay"));
}

// Stages 0 and 1 carry the two marks 2 and 1, and either mark counts as won. Stage 2 lies below
// key_stage but has no mark set here, so it still shows its reward, as stage 3 does.
TEST(StageMap, EachOpenStageShowsWhetherItsFirstClearRewardIsStillDue) {
    MenuFixture menu([] {
        GameManager::key_stage = 3;
        GameManager::Tutorial = 5;
        GameManager::bonusStage[0] = 2;
        GameManager::bonusStage[1] = 1;
    });
    ASSERT_TRUE(menu.Press("Planet0"));
    menu.world.Step(40);
    for (StageController* stage : engine::FindObjectsOfType<StageController>()) {
        SCOPED_TRACE(stage->index());
        const bool open = stage->index() <= 3, won = stage->index() < 2;
        EXPECT_EQ(stage->Won->activeSelf(), open && won);
        // A closed stage shows neither sign, so from stage 4 on both must be hidden.
        EXPECT_EQ(stage->Reward->activeSelf(), open && !won);
    }
}

// The first, a middle and the last planet are tried, then a stage window is opened and closed on a
// fresh menu.
TEST(StageMap, ABossButtonStartsItsPlanetsBossAloneAndTheWindowCloses) {
    for (const int p : {0, 7, 15}) {
        SCOPED_TRACE(p);
        MenuFixture menu([] {
            GameManager::key_stage = 160;
            GameManager::Tutorial = 5;
        });
        ASSERT_TRUE(menu.Press("Boss" + std::to_string(p)));
        // The planets' stages take the numbers 0 to 159, so the bosses follow from 160: planet 7
        // gives 167.
        EXPECT_EQ(GameManager::stage, 160 + p);
        EXPECT_TRUE(menus_test::In("LoadingGamePlay"));
    }
    MenuFixture menu([] { GameManager::Tutorial = 5; });
    ASSERT_TRUE(menu.Press("Planet0"));
    menu.world.Step(40);
    ASSERT_TRUE(menu.Press("btnClose"));
    menu.world.Step(40);
    // Closing must remove the stages of the window and leave the player on the map.
    EXPECT_TRUE(engine::FindObjectsOfType<StageController>().empty());
    EXPECT_TRUE(menus_test::In("Shop"));
}

} // namespace
