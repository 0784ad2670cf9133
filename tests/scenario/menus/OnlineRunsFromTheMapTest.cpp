// The headless co-op run starts from the map as a player would: the day's calendar, which pops up by itself when the
// map opens, is closed first, and the lobby opens alone rather than mixed up with it.
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include "headless/CoopRun.h"
#include "menus/DailyRewardDialog.h"
#include "menus/SelectMapController.h"
#include "platform/core/GameObject.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool Shown(const engine::WeakRef<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

TEST(OnlineRunsFromTheMap, TheCoopRunClosesTheCalendarBeforeItOpensTheLobby) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    testing_support::Scenario world({1, "", dir.str()});
    ASSERT_TRUE(world.Boot("Shop"));
    GameManager::levelPlayer = 30;
    const auto hub = engine::net::MemoryHub::Create();
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    const auto calendar = [] {
        const auto* dialog = engine::FindObjectOfType<DailyRewardDialog>();
        return dialog && dialog->isActiveAndEnabled();
    };
    ASSERT_TRUE(world.StepUntil(calendar, 60)) << "the day's reward is due on a fresh save";
    headless::StartCoop({headless::CoopRun::Role::Host, {}, false}, "", 0);
    bool opened = false;
    for (int frame = 0; frame < 30 && !opened; ++frame) {
        world.Step();
        const auto* map = engine::FindObjectOfType<SelectMapController>();
        ASSERT_NE(map, nullptr);
        opened = Shown(map->_dialogDefenseOnline);
        EXPECT_FALSE(opened && calendar()) << "the lobby opened under the calendar at frame " << frame;
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(calendar());
}

} // namespace
