// The mode gates of the menu and the arena configuration they read, against a stand-in of the maker's web server.
#include "support/DeviceLanguage.h"
#include "support/HeardButtonTaps.h"
#include "support/MenuFixture.h"

#include "platform/core/Application.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using testing_support::ButtonSounds;

using menus_test::ForgetArena;
using menus_test::In;
using menus_test::MenuFixture;
using S = SelectMapController;

// Checks when the arena, black hole and defense buttons let the player in and which alert they
// raise otherwise. For the arena, a stub server gives the menu a body and status, the menu turns
// them into the static fields isOpenArena and versionName, and pressing the button reads those
// together with the player level. The fields outlive a menu, so ForgetArena has to run before each
// arena case and again at the end. The last test sets the fields directly after a failed answer
// and compares the alert texts in both languages.
struct Answer {
    const char* body;
    int status;
};

// The open and version fields are what the static arena state must hold after the last answer,
// while alert and txtArena are what the player sees from it.
struct GateCase {
    const char* name;
    std::optional<Answer> earlier; // a menu before this one got this answer
    Answer answer;
    int level;
    const char* alert; // English title, nullptr: the arena opens
    const char* txtArena;
    bool open;
    const char* version;
};

TEST(ModeGates, TheArenaGateReadsTheServersLastAnswer) {
    // The version part of the answers below is compared with the game's own, so the expected
    // alerts hold only while that is 1.0.
    ASSERT_STREQ(engine::Application::version(), "1.0");
    // A body is a version and a flag split by a colon: "1.0:1" opens, "1.0:0" closes, and "2.0:1"
    // is open but asks for an update. Version "0" means that no usable answer has come yet and
    // gives the network alert. A later failure closes the arena but keeps the version, so the
    // alert becomes "Closed!", whereas a later malformed body changes nothing.
    const GateCase cases[] = {
        {"open at 10", {}, {"1.0:1", 200}, 10, nullptr, "", true, "1.0"},
        {"open at 9", {}, {"1.0:1", 200}, 9, "Level required!", "", true, "1.0"},
        {"closed", {}, {"1.0:0", 200}, 10, "Closed!", "Closed", false, "1.0"},
        {"old version", {}, {"2.0:1", 200}, 10, "Update!", "", true, "2.0"},
        {"no colon first", {}, {"nocolon", 200}, 10, "Network Connection Failed!", "", false, "0"},
        {"failure first", {}, {"", 500}, 10, "Network Connection Failed!", "Closed", false, "0"},
        {"failure after an answer", Answer{"1.0:1", 200}, {"", 503}, 10, "Closed!", "Closed", false, "1.0"},
        {"malformed after an answer", Answer{"1.0:1", 200}, {"junk", 200}, 10, nullptr, "", true, "1.0"},
        {"fields after the second", {}, {"1.0:1:x", 200}, 10, nullptr, "", true, "1.0"},
        {"line end", {}, {"1.0:1\r\n", 200}, 10, nullptr, "", true, "1.0"},
        {"spaces", {}, {" 1.0 : 1 \n", 200}, 10, nullptr, "", true, "1.0"},
        {"not found", {}, {"1.0:1", 404}, 10, "Network Connection Failed!", "Closed", false, "0"},
        {"a redirect", {}, {"1.0:1", 302}, 10, "Network Connection Failed!", "Closed", false, "0"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the answer of the previous case would remain, and a first failure would act
        // like a failure after an answer.
        ForgetArena();
        // With no earlier answer the first menu already gets the one under test; otherwise it gets
        // the earlier one and a second menu gets the other.
        const Answer first = c.earlier.value_or(c.answer);
        MenuFixture menu([&] { GameManager::levelPlayer = c.level; }, first.body, first.status);
        menu.Answered();
        if (c.earlier) {
            menu.stub.Answer(c.answer.body, c.answer.status);
            // Loading the scene again starts a new menu that asks the stub once more while the
            // static arena state stays, as on a player's return to the map.
            engine::SceneManager::LoadScene("Shop");
            menu.world.Step(2);
            menu.Answered();
        }
        EXPECT_EQ(menu.stub.lastTarget(), "/KorvathZorbin2/ArenaConfig.php?ArenaConfigAndroid=0");
        EXPECT_EQ(S::isOpenArena, c.open);
        EXPECT_EQ(S::versionName, c.version);
        const auto* txt = MenuFixture::Root()->txtArena.get();
        EXPECT_EQ(txt->text(), c.txtArena);
        if (std::string(c.txtArena) == "Closed") {
            EXPECT_EQ(txt->color(), engine::Color::red());
        }
        // A malformed answer leaves the scene's text as it was; an answer that opens shows the empty text in cyan.
        if (c.open && !c.earlier) {
            const engine::Color cyan{0.21176471f, 0.92156863f, 1.f, 1.f};
            EXPECT_EQ(txt->color(), cyan);
        }
        const int sounds = ButtonSounds();
        ASSERT_TRUE(menu.Press("btnArena"));
        EXPECT_EQ(ButtonSounds(), sounds) << "the arena button makes no sound";
        if (c.alert) {
            ASSERT_EQ(menu.alerts().size(), 1u);
            EXPECT_EQ(menu.alerts().back().title, c.alert);
            EXPECT_TRUE(In("Shop"));
        } else {
            EXPECT_TRUE(menu.alerts().empty());
            ASSERT_TRUE(MenuFixture::Root()->pvpDialog);
            EXPECT_TRUE(MenuFixture::Root()->pvpDialog->activeSelf()) << "the entry dialog shows";
            EXPECT_TRUE(In("Shop"));
        }
    }
    ForgetArena();
}

TEST(ModeGates, BlackHoleOpensAtLevelTwentyAndDefenseAtThirty) {
    // The levels just below and at the limit show that the limit itself is enough.
    for (const int level : {19, 20}) {
        SCOPED_TRACE(level);
        MenuFixture menu([&] { GameManager::levelPlayer = level; });
        const int sounds = ButtonSounds();
        ASSERT_TRUE(menu.Press("btnEndless"));
        menu.world.Step();
        if (level < 20) {
            ASSERT_EQ(menu.alerts().size(), 1u);
            EXPECT_EQ(menu.alerts().back().message, "Black hole requires korvath level 20!");
            EXPECT_EQ(ButtonSounds(), sounds);
            EXPECT_TRUE(In("Shop"));
        } else {
            EXPECT_TRUE(menu.alerts().empty());
            // This button sounds only when it lets the player in, unlike the defense button below,
            // which sounds before its level test.
            EXPECT_EQ(ButtonSounds(), sounds + 1);
            EXPECT_EQ(GameManager::stage, 176);
            EXPECT_TRUE(In("LoadingGamePlay"));
        }
    }
    for (const int level : {29, 30}) {
        SCOPED_TRACE(level);
        MenuFixture menu([&] { GameManager::levelPlayer = level; });
        const int sounds = ButtonSounds();
        ASSERT_TRUE(menu.Press("btnDefense"));
        EXPECT_EQ(ButtonSounds(), sounds + 1) << "the defense button sounds before its test";
        EXPECT_EQ(menu.alerts().size(), level < 30 ? 1u : 0u);
        // Below level 30 the wait matters too: the first wave must still be out of reach after the
        // time in which the list would have opened.
        menu.world.Step(40);
        EXPECT_EQ(menu.Tappable("Wave0"), level >= 30);
        EXPECT_FALSE(menu.Tappable("Wave1")) << "only the first wave is open at key_waveDefense 0";
    }
}

// The state function sets what the gate reads just before the button is pressed, and the two pairs
// of texts are the same alert in English and in Vietnamese.
struct AlertCase {
    const char* name;
    std::function<void()> state;
    const char* button;
    const char* title;
    const char* message;
    const char* titleVi;
    const char* messageVi;
};

TEST(ModeGates, EachAlertSpeaksEnglishOrVietnameseByTheSystemLanguage) {
    // Each case meets the conditions tested before its own, so one alert is left to show: the
    // level case has an open arena of the right version, and the version case has level 10. There
    // 0.9 is refused just as 2.0 is above, so the versions must be equal. The "no answer" case
    // sets nothing and relies on the failed request.
    const AlertCase cases[] = {
        {"arena closed", [] { S::versionName = "1.0"; }, "btnArena", "Closed!",
         "The arena is closed. Please come back later!", "Bảo trì!",
         "Đấu trường đang tạm thời đóng cửa để bảo trì. Xin vui lòng quay lại sau!"},
        {"no answer", [] {}, "btnArena", "Network Connection Failed!", "Please check your internet connection!",
         "Kết nối!", "Xin vui lòng kiểm tra kết nối mạng!"},
        {"arena level", [] { S::isOpenArena = true, S::versionName = "1.0", GameManager::levelPlayer = 9; }, "btnArena",
         "Level required!", "The arena requires korvath level 10!", "Yêu cầu cấp !",
         "Đạt cấp độ 10 của Korvath để tham gia đấu trường!"},
        {"old version", [] { S::isOpenArena = true, S::versionName = "0.9", GameManager::levelPlayer = 10; },
         "btnArena", "Update!", "Please update the latest version to enter Arena!", "Cập nhật!",
         "Xin vui lòng cập nhật phiên bản mới nhất để tham gia đấu trường!"},
        {"black hole level", [] { GameManager::levelPlayer = 19; }, "btnEndless", "Level required!",
         "Black hole requires korvath level 20!", "Yêu cầu cấp !", "Đạt cấp độ 20 của Korvath để vào hố đen!"},
        {"defense level", [] { GameManager::levelPlayer = 29; }, "btnDefense", "Level required!",
         "Defense mode requires korvath level 30!", "Yêu cầu cấp độ!",
         "Đạt cấp độ 30 của Korvath để vào màn chơi này!"},
    };
    for (const bool vietnamese : {false, true}) {
        // Set before the menus are built and kept for all cases of this round, so that each menu
        // starts and raises its alert under the same language.
        const testing_support::DeviceLanguage language(vietnamese ? "vi_VN.UTF-8" : "en_GB.UTF-8");
        for (const AlertCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vietnamese ? " vi" : " en"));
            // An earlier case leaves isOpenArena true, which would spoil the cases that expect a
            // closed arena or no answer.
            ForgetArena();
            // No server: the answer never opens the arena, and the case sets what the gate reads.
            MenuFixture menu({}, "", 500);
            menu.Answered();
            // This has to follow the answer, because a failure closes the arena and would undo a
            // state set earlier.
            c.state();
            ASSERT_TRUE(menu.Press(c.button));
            ASSERT_EQ(menu.alerts().size(), 1u);
            EXPECT_EQ(menu.alerts().back().title, vietnamese ? c.titleVi : c.title);
            EXPECT_EQ(menu.alerts().back().message, vietnamese ? c.messageVi : c.message);
        }
    }
    // Leaves no arena state from the last case to tests that run later in the same process.
    ForgetArena();
}

} // namespace
