// The arena's entry dialog on the map: first a name the name dialog accepts, a stake the player can pay, one tap;
// the stake itself is taken only when the match writes it into a pot, so a room service that cannot be reached
// costs nothing.
#include "arena/ArenaController.h"
#include "arena/PVPModeDialog.h"
#include "platform/core/GameObject.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using menus_test::In;
using menus_test::MenuFixture;

// Boots the menu with a chosen name and coin count, taps a stake on the arena dialog, and checks
// whether the arena scene opens and when the coins go. Dialog() reaches the component through the
// fixture's map and yields null when the map or its dialog object is missing. The first test stops
// at entry with the coins untouched; the second puts an in-memory transport under the room service
// and steps on until the stake is paid.
PVPModeDialog* Dialog() {
    SelectMapController* map = MenuFixture::Root();
    return map && map->pvpDialog ? map->pvpDialog->GetComponent<PVPModeDialog>() : nullptr;
}

TEST(PvpEntry, ANameAndTheStakeAreNeededAndOneTapEntersOnce) {
    struct Case {
        const char* what;
        const char* name;
        int coins;
        bool namePanel;
        bool flash;
        bool enters;
    };
    // The rows stand on both sides of each limit: 3 letters fail and 4 pass, 15 characters fail
    // and 14 pass, 9999 coins fail and 10000 pass.
    for (const Case& c :
         {Case{"no name", "", 50000, true, false, false}, Case{"a name too short", "Ann", 50000, true, false, false},
          Case{"a name too long", "Annabelle Smith", 50000, true, false, false},
          Case{"a name with a symbol", "Ann!", 50000, true, false, false},
          Case{"9999 coins", "Anna", 9999, false, true, false}, Case{"10000 coins", "Anna", 10000, false, false, true},
          Case{"fourteen characters", "Annabelle Smit", 10000, false, false, true}}) {
        SCOPED_TRACE(c.what);
        MenuFixture menu([&] {
            GameManager::userName = c.name;
            GameManager::totalCoin = c.coins;
        });
        ASSERT_TRUE(menu.booted);
        PVPModeDialog* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->gameObject()->SetActive(true);
        dialog->ChoiceModeCoin();
        // The second tap comes before any step, so both reach the same open dialog.
        dialog->ChoiceModeCoin();
        EXPECT_EQ(dialog->_EnterName && dialog->_EnterName->activeSelf(), c.namePanel);
        EXPECT_EQ(MenuFixture::Root()->textMeshCoin->color() == engine::Color::red(), c.flash);
        menu.world.Step(3);
        EXPECT_EQ(In("GamePlayArena"), c.enters);
        EXPECT_EQ(GameManager::totalCoin, c.coins) << "nothing is taken before a pot holds it";
        if (c.enters) {
            EXPECT_EQ(ArenaController::modePlay, 0);
        }
    }
}

TEST(PvpEntry, AStakeIsTakenOnceWhenItsPotIsWrittenAndSaved) {
    auto hub = engine::net::MemoryHub::Create(3);
    MenuFixture menu([] {
        GameManager::userName = "Anna";
        GameManager::totalCoin = 10000;
    });
    engine::net::RoomService::Get().UseTransport(hub->NewClient());
    Dialog()->ChoiceModeGem();
    EXPECT_FALSE(In("GamePlayArena")) << "no gems";
    Dialog()->ChoiceModeCoin();
    ASSERT_TRUE(
        menu.world.StepUntil([] { return ArenaController::Find() && ArenaController::Find()->stakePaid; }, 300));
    // A second charge would need time to show, which a check right at stakePaid would miss.
    menu.world.Step(30);
    EXPECT_EQ(GameManager::totalCoin, 0);
    // The stake may lie in either team's pot, so the sum is compared.
    EXPECT_EQ(ArenaController::Find()->moneyTeamA + ArenaController::Find()->moneyTeamB, 10000);
}

} // namespace
