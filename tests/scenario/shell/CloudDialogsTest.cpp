// The settings, login and name dialogs on the real "Shop" scene: toggles and their sounds, the logins and what
// they set, the name rules, and the keys a shown dialog takes.
#include "support/CloudFixture.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/Localization.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/services/StandInLogin.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInputField.h"
#include "platform/ui/TextMesh.h"
#include "shell/EnterName.h"
#include "shell/SaveLoadDialog.h"
#include "shell/SettingDialog.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/HeardButtonTaps.h"

namespace {

using namespace cloud_testing;
using engine::KeyCode;
using G = GameManager;

using CloudDialogsTest = CloudFixture;
using testing_support::ButtonSounds;

TEST_F(CloudDialogsTest, TogglesFlipTheirSettingAndPictureAndThePressIsHeardOnlyWhenSoundGoesOff) {
    // Any value but 0 counts as on, so 2 shows the same picture as 1 and also flips to 0.
    const std::tuple<int, int, const char*> cases[] = {{1, 0, "off"}, {0, 1, "on"}, {2, 0, "off"}};
    for (const auto& [from, to, picture] : cases) {
        SCOPED_TRACE(from);
        Boot();
        // Set before the dialog opens, because it picks its pictures from the settings when it is
        // shown.
        G::key_music = from;
        G::key_sound = from;
        Press(KeyCode::O);
        auto* dialog = Find<SettingDialog>();
        ASSERT_TRUE(Shown("SettingDialog"));
        EXPECT_EQ(dialog->btnMusic->spriteName(), from != 0 ? "btn_music" : "btn_music off");
        EXPECT_EQ(dialog->_txtLang->text(), engine::Localization::CurrentLanguage());
        Press(KeyCode::M);
        EXPECT_EQ(G::key_music, to);
        EXPECT_EQ(dialog->btnMusic->spriteName(), std::string(picture) == "on" ? "btn_music" : "btn_music off");
        // Counted after the music key, so the difference belongs to the sound key alone.
        const int before = ButtonSounds();
        Press(KeyCode::X);
        world->Step();
        EXPECT_EQ(G::key_sound, to);
        EXPECT_EQ(dialog->btnSound->spriteName(), std::string(picture) == "on" ? "btn_sound" : "btn_sound off");
        // Only a setting of exactly 1 gives the press a sound. From 0 the press turns sound on
        // silently, and from 2 it turns it off silently.
        EXPECT_EQ(ButtonSounds() - before, from == 1 ? 1 : 0);
        world.reset();
    }
}

TEST_F(CloudDialogsTest, ThePicturesFollowTheSettingsAtEveryShowAndTheLanguageButtonSoundsTwice) {
    Boot();
    Press(KeyCode::O);
    Press(KeyCode::Escape);
    EXPECT_FALSE(Shown("SettingDialog"));
    // Changed while the dialog is hidden, so the right pictures at the next show prove that they
    // are chosen anew and not kept from the first.
    G::key_music = 0;
    G::key_sound = 0;
    Press(KeyCode::O);
    auto* dialog = Find<SettingDialog>();
    EXPECT_EQ(dialog->btnMusic->spriteName(), "btn_music off");
    EXPECT_EQ(dialog->btnSound->spriteName(), "btn_sound off");
    // Sound has to be on for the press to be heard. One press of the language key gives two sounds
    // as it swaps one dialog for the other.
    G::key_sound = 1;
    const int before = ButtonSounds();
    Press(KeyCode::L);
    world->Step();
    EXPECT_EQ(ButtonSounds() - before, 2);
    EXPECT_FALSE(Shown("SettingDialog"));
    EXPECT_TRUE(Shown("LanguageDialog"));
}

TEST_F(CloudDialogsTest, AShownDialogTakesTheKeys) {
    Boot();
    Press(KeyCode::O);
    ASSERT_TRUE(Shown("SettingDialog"));
    Press(KeyCode::D); // the map's defense key
    Press(KeyCode::N); // the map's name key
    // Two more steps give a scene change or a dialog asked for by those keys the time to show
    // itself.
    world->Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Shop");
    EXPECT_FALSE(Shown("EnterName"));
    // The language key shows the language dialog, whose own keys wait for the next press.
    Press(KeyCode::L);
    EXPECT_TRUE(Shown("LanguageDialog"));
    EXPECT_FALSE(Shown("DialogConfirmLanguage"));
}

TEST_F(CloudDialogsTest, LoginsSetTheirFieldsAndAFailureOnlyClearsIsLogin) {
    struct Case {
        const char* what;
        nlohmann::json settings;
        KeyCode key;
        bool success;
        int typeLogin;
        const char* userID;
    };
    // The failing cases expect type 1 and "old-id", the values set before the attempt: a failed
    // login must leave the earlier identity as it was.
    const Case cases[] = {
        {"facebook", {{"facebookLogin", "success"}}, KeyCode::F, true, 0, kFacebookId},
        {"facebook cancelled", {{"facebookLogin", "cancel"}}, KeyCode::F, false, 1, "old-id"},
        {"facebook failed", {{"facebookLogin", "error"}}, KeyCode::F, false, 1, "old-id"},
        {"play games", {{"playGamesLogin", "success"}}, KeyCode::P, true, 1, kPlayGamesId},
        {"play games failed", {{"playGamesLogin", "error"}}, KeyCode::P, false, 1, "old-id"},
        {"play games unavailable", {{"playGamesAvailable", false}}, KeyCode::P, false, 1, "old-id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(c.settings);
        // An earlier Play Games login whose token is gone; the settings send the player to the login dialog.
        G::isLogin = 0;
        G::_typeLogin = 1;
        G::userID = "old-id";
        PressCloud(0);
        ASSERT_TRUE(Shown("DialogLoginMethod"));
        G::isLogin = 1;
        Press(c.key);
        Settle();
        EXPECT_EQ(G::isLogin, c.success ? 1 : 0);
        EXPECT_EQ(G::_typeLogin, c.typeLogin);
        EXPECT_EQ(G::userID.value_or(""), c.userID);
        // A successful login goes straight on to the save dialog the player first asked for, while
        // a failure leaves the login dialog open for another try.
        if (c.success) {
            EXPECT_TRUE(AlertTitles().empty());
            EXPECT_TRUE(Shown("SaveLoadDialog"));
        } else {
            EXPECT_EQ(AlertTitles(),
                      std::vector<std::string>{"Login Failed / Please check your connection and try again!"});
            EXPECT_TRUE(Shown("DialogLoginMethod"));
        }
        // The permissions are checked for the cancelled and failed logins too, since they are part
        // of the request and not of its result.
        if (c.key == KeyCode::F) {
            EXPECT_EQ(engine::FacebookSdk::requestedPermissions(),
                      (std::vector<std::string>{"public_profile", "email", "user_friends"}));
        }
        world.reset();
    }
}

TEST_F(CloudDialogsTest, AGuestLoginKeepsTheOldIdAndHasNoCloudRecord) {
    // Runs once without an id and once with one, because a guest login must neither invent an id
    // nor clear one.
    for (const std::optional<std::string>& old :
         {std::optional<std::string>(), std::optional<std::string>("kept-id")}) {
        SCOPED_TRACE(old.value_or("no id"));
        Boot();
        G::userID = old;
        PressCloud(1);
        ASSERT_TRUE(Shown("DialogLoginMethod"));
        Press(KeyCode::H);
        EXPECT_EQ(G::isLogin, 1);
        EXPECT_EQ(G::_typeLogin, 2);
        EXPECT_EQ(G::userID, old);
        EXPECT_FALSE(Shown("LoginSocial"));
        Press(KeyCode::Escape);
        // A guest counts as logged in but has no cloud identity, so the cloud button leads back to
        // the login dialog and not one request goes out.
        const size_t before = Requests().size();
        PressCloud(1);
        Settle();
        EXPECT_TRUE(Shown("DialogLoginMethod"));
        EXPECT_EQ(Requests().size(), before);
        world.reset();
    }
}

TEST_F(CloudDialogsTest, NamesFollowTheRules) {
    const std::string length = "Name Error! / Character name must be between 4-14 characters!";
    const std::string symbols = "Name Error! / Character name can not contain symbols!";
    // Length is counted in UTF-16 units, so an emoji takes two: 3 + 2 = 5 passes and 13 + 2 = 15
    // is too long. "a!" breaks both rules and reports the length, which is therefore checked
    // first. The split literals keep the hex escape from swallowing the letters "def".
    std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", length},
        {"abcd", ""},
        {"abcdefghijklmn", ""},
        {"abcdefghijklmno", length},
        {"abc\xF0\x9F\x98\x80", ""},               // 5 UTF-16 units
        {"abcdefghijklm\xF0\x9F\x98\x80", length}, // 15 units
        {"\xC4\x90\xE1\xBB\xA9\x63 Anh", ""},      // Đức Anh
        {"\xD0\xA2\xD0\xB5\xD1\x81\xD1\x82", ""},  // Тест
        {"a b c d", ""},
        {"a!", length},
        {"abc\tdef", symbols},
        {"abc\ndef", symbols},
        {"abc\x7F"
         "def",
         symbols},
        {"abc\xC3"
         "def",
         symbols}, // broken UTF-8
    };
    // Each of these names has six characters, a valid length, so only the delimiter can be the
    // reason for the refusal.
    for (const char delimiter : EnterName::delimiters)
        cases.push_back({std::string("abc") + delimiter + "de", symbols});
    Boot();
    for (const auto& [name, alert] : cases) {
        SCOPED_TRACE(name);
        // Put back for every case, so that a refused name can be seen to leave the old one in
        // place.
        G::userName = "Before";
        Press(KeyCode::N);
        ASSERT_TRUE(Shown("EnterName"));
        Find<EnterName>()->_txtEnterName->SetText(name);
        // The game is booted once for all cases and its alerts pile up, so each case compares with
        // the count before its own press.
        const size_t alerts = Alerts().alerts().size();
        Press(KeyCode::Return);
        if (alert.empty()) {
            EXPECT_EQ(G::userName, name);
            EXPECT_FALSE(Shown("EnterName"));
            EXPECT_EQ(Alerts().alerts().size(), alerts);
        } else {
            EXPECT_EQ(G::userName, "Before");
            EXPECT_TRUE(Shown("EnterName"));
            ASSERT_EQ(Alerts().alerts().size(), alerts + 1);
            EXPECT_EQ(Alerts().alerts().back().title + " / " + Alerts().alerts().back().message, alert);
            // A refused name leaves the dialog open; it has to be closed before the next case can
            // open it with the name key.
            Press(KeyCode::Escape);
        }
    }
}

TEST_F(CloudDialogsTest, TypingFillsTheNameField) {
    Boot();
    Press(KeyCode::N);
    engine::Input::FeedText("Anna");
    world->Step();
    engine::Input::FeedText("\xC3\xB6x");
    world->Step();
    // Removes the x alone. The letter before it is two bytes long and must stay whole.
    Press(KeyCode::Backspace);
    Press(KeyCode::Return);
    EXPECT_EQ(G::userName, "Anna\xC3\xB6");
}

TEST_F(CloudDialogsTest, TheUnstartedUploadOfTheSaveControllerOnlyLogs) {
    Boot();
    engine::Log::StartCapture();
    // The login state is written by hand and no login has run, so there is an account id but no
    // token, and the first upload stops with a log line.
    G::isLogin = 1;
    G::_typeLogin = 0;
    G::userID = kFacebookId;
    SaveGameController::instance->UpdateDataUser();
    EXPECT_TRUE(engine::Log::CapturedContains("no login token"));
    engine::FacebookSdk::RefreshCurrentAccessToken(nullptr);
    // The refreshed token's proof arrives some steps later, and the second upload has to wait for
    // it.
    ASSERT_TRUE(StepUntil([] { return !engine::StandInProofPending(); }));
    SaveGameController::instance->UpdateDataUser();
    EXPECT_TRUE(StepUntil([] { return engine::Log::CapturedContains("stored on the save server"); }));
    engine::Log::StopCapture();
    std::optional<save_server::SaveRecord> stored;
    // The return value tells whether the store could be read, and the optional whether it held a
    // record, so both are checked.
    ASSERT_TRUE(store.Find(kFacebookId, stored));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(AlertTitles().empty());
}

} // namespace
