// The cloud save on the real "Shop" scene against a save server on a loopback port: the requests as sent, the
// fetch and its failures by caller, the upload, the load (hostile records too), and the routing of the
// settings dialog's save and load buttons.
#include "support/CloudFixture.h"

#include "LoginToken.h"
#include "menus/SelectMapController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/TextMesh.h"
#include "platform/web/WebRequest.h"
#include "shell/DialogLoginMethod.h"
#include "shell/SaveLoadDialog.h"
#include "shell/SettingDialog.h"
#include "state/DataUser.h"
#include "state/GameManager.h"
#include "state/IntArrayText.h"
#include "state/SaveGameController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace cloud_testing;
using engine::KeyCode;
using G = GameManager;
using Answer = std::optional<save_server::ScriptedAnswer>;

// Both texts are matched whole against AlertTitles(), so a change of wording or punctuation in the
// game's alert fails the cases that expect it.
constexpr const char* kFailed = "Failed / Please check your connection and try again!";
constexpr const char* kVerification = "Error / Verification failed. Please try again.";

// The server's answer is JSON inside JSON: data is dumped to text first and stored under userData
// as a string, so the client has to parse the body and then that string. A test can therefore
// break either level on its own.
std::string Record(const std::string& id, const std::string& name, const nlohmann::json& data) {
    return nlohmann::json{
        {"userID", id}, {"userName", name}, {"userData", data.dump()}, {"version", "1.0"}, {"isBlock", 0}}
        .dump();
}

// Logged in with Facebook as far as the saved fields go; the token comes silently from the provider.
void LoggedInWithFacebook() {
    // This pair of values, together with a non-empty user id, is what lets the settings buttons
    // fetch directly; SaveAndLoadGoToTheLoginDialogUnlessASocialLoginHasAnId goes through the
    // other combinations.
    G::isLogin = 1;
    G::_typeLogin = 0;
    G::userID = CloudFixture::kFacebookId;
}

// A label that is missing gives "(none)", so the comparison fails with a readable message instead
// of the test crashing on a null pointer.
std::string Text(engine::TextMesh* text) { return text ? text->text() : "(none)"; }

class CloudSaveTest : public CloudFixture {};

// The id and the name are chosen for what they need in a form body: the colon becomes %3A, the
// space %20, the ampersand %26, the equals sign %3D and the two UTF-8 bytes of the last letter
// %C3%B6, while the dot, underscore and hyphen stay. An ampersand or equals sign left bare in the
// name would split the field.
TEST_F(CloudSaveTest, TheRequestsCarryTheAccountEncodedTheHeadersAndTheToken) {
    Boot({{"facebookUserId", kOtherId}});
    G::userName = "Ann & B=\xC3\xB6";
    // The answer depends on the method alone: "0" lets the fetch end in the save/load dialog, and
    // "1" is the one body the upload takes as success. The real server does not handle these
    // requests, so the test looks only at what was sent.
    Script([](const SeenRequest& r) -> Answer {
        return save_server::ScriptedAnswer{{}, 200, std::string(r.method == "GET" ? "0" : "1")};
    });
    // Kind 0 is the save path and kind 1 the load path; the same number shows up later as
    // _typeDialog and _typeSaveLoad. No account is set here, so the press leads to the login
    // dialog, where F picks Facebook.
    PressCloud(0);
    ASSERT_TRUE(Shown("DialogLoginMethod"));
    Press(KeyCode::F);
    Settle();
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    // Taken while the dialog is open, before Return starts the upload, so that it is the same
    // state the request body is built from.
    const std::string data = DataUser::FromGameState().ToJsonText();
    Press(KeyCode::Return);
    Settle();
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{"Success / Game saved successfully"});
    EXPECT_FALSE(Shown("SaveLoadDialog"));

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    // The target is compared as an exact string, double ampersand included; a tidier but
    // equivalent query would fail here.
    EXPECT_EQ(requests[0].target, "/KorvathZorbin2/SaveUserData.php?GetUserData&&userID=fb%3Aa.b_c-1");
    EXPECT_EQ(requests[0].cacheControl, "max-age=0, no-cache, no-store");
    EXPECT_EQ(requests[0].pragma, "no-cache");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/KorvathZorbin2/SaveUserData.php");
    EXPECT_EQ(requests[1].body, "SetUserData=&userID=fb%3Aa.b_c-1&userName=Ann%20%26%20B%3D%C3%B6&userData=" +
                                    engine::WebRequest::Escape(data) + "&version=1.0");
    for (const SeenRequest& r : requests) {
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // the header begins with "Bearer ". That prefix is 7 characters long, hence substr(7) for
        // the token itself.
        ASSERT_EQ(r.authorization.rfind("Bearer ", 0), 0u);
        std::string why;
        const auto claims = save_server::LoginToken::Verify(r.authorization.substr(7), save_server::TokenKind::Access,
                                                            kServerSecret, save_server::LoginToken::Now(), why);
        // Verify gives no claims when it rejects the token and leaves the reason in why, which is
        // printed with the failure.
        ASSERT_TRUE(claims) << why;
        EXPECT_EQ(claims->userId, kOtherId);
        EXPECT_EQ(claims->provider, "facebook");
    }
}

// No script is set, so the real server handles both the fetch and the upload, and the result is
// read directly from its store. userData is compared as text, not as parsed JSON, so a server that
// reformatted or reordered the record would fail.
TEST_F(CloudSaveTest, AnUploadStoresTheClientsRecordByteForByte) {
    Boot();
    LoggedInWithFacebook();
    G::userName = "Tester";
    G::totalCoin = 4321;
    PressCloud(0);
    Settle();
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    const std::string data = DataUser::FromGameState().ToJsonText();
    Press(KeyCode::Return);
    Settle();
    std::optional<save_server::SaveRecord> stored;
    // Find's return value tells whether the lookup worked, not whether there is a record:
    // AnUploadSucceedsOnlyOnOne expects true together with an empty optional. Hence the second
    // assertion before stored is used.
    ASSERT_TRUE(store.Find(kFacebookId, stored));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userData, data);
    EXPECT_EQ(stored->userName, "Tester");
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, so "rate" could not come first nor "bonusStage" last, and the check of the order would
    // be meaningless.
    const auto keys = nlohmann::ordered_json::parse(stored->userData);
    ASSERT_EQ(keys.size(), 33u);
    EXPECT_EQ(keys.begin().key(), "rate");
    EXPECT_EQ((--keys.end()).key(), "bonusStage");
}

// One answer to the fetch and its outcome for both callers. The rows are filled by position, so a
// field added or moved here shifts the values in FetchCases().
struct FetchCase {
    // More than a label: TheFetchEndsByCaller compares it with "0" and "timeout" to add checks for
    // those rows, so renaming one of them silently changes what is tested.
    const char* what;
    std::function<Answer(const std::string& id)> answer; // none: the real server
    bool down = false;
    const char* afterLogin; // alert, "" for none, "dialog" when the save/load dialog opens
    // Coded like afterLogin. The two differ for failures: a login that cannot reach the server, or
    // gets an error status, ends without an alert, while the settings show the connection alert.
    const char* fromSettings;
    int webTimeoutSeconds = 0; // 0: the fixture's
};

// The list is built once and shared by both rounds of the caller loop. The helper lambdas capture
// their text or code by value because the returned functions outlive the call that made them.
const std::vector<FetchCase>& FetchCases() {
    static const std::vector<FetchCase> cases = [] {
        const auto body = [](std::string text) {
            return [text](const std::string&) -> Answer { return save_server::ScriptedAnswer{{}, 200, text}; };
        };
        // The body is the same "x" for any code, so these rows differ from each other only in the
        // status.
        const auto status = [](int code) {
            return [code](const std::string&) -> Answer { return save_server::ScriptedAnswer{{}, code, "x"}; };
        };
        std::vector<FetchCase> c;
        // The server is not stopped for this row; the client is given another address, so the
        // fixture's server is still there for the rows that follow.
        c.push_back({"down", nullptr, true, "", kFailed});
        // The answer is held back 3500 ms while the client's limit is 2 seconds, so the client
        // gives up first. The late "0" would have opened the dialog, so an alert or silence here
        // can only come from the time limit.
        c.push_back({"timeout",
                     [](const std::string&) -> Answer {
                         return save_server::ScriptedAnswer{std::chrono::milliseconds(3500), 200, "0"};
                     },
                     false, "", kFailed, 2});
        c.push_back({"500", status(500), false, "", kFailed});
        c.push_back({"401", status(401), false, "", kFailed});
        // From here to "another id" the server answers 200 with something unusable. After a login
        // that is reported as a failed verification, not passed over in silence as the rows above
        // are; the settings use the connection alert for both.
        c.push_back({"empty", body(""), false, kVerification, kFailed});
        c.push_back({"garbage", body("<html>oops</html>"), false, kVerification, kFailed});
        // The outer record parses and carries the right id; only the inner text "nope" is not
        // JSON. The row shows that the inner text is checked during the fetch, before the dialog
        // opens.
        c.push_back({"garbage userData",
                     [](const std::string& id) -> Answer {
                         return save_server::ScriptedAnswer{
                             {}, 200, nlohmann::json{{"userID", id}, {"userName", "x"}, {"userData", "nope"}}.dump()};
                     },
                     false, kVerification, kFailed});
        // A well-formed record, but for someone else's id. Accepting it would offer the player
        // another account's progress.
        c.push_back({"another id",
                     [](const std::string&) -> Answer {
                         return save_server::ScriptedAnswer{{}, 200, Record("someone-else", "Eve", {{"totalCoin", 9}})};
                     },
                     false, kVerification, kFailed});
        // Without a scripted answer the real server replies, and its store holds no record for
        // this id. That is not an error: the dialog opens and shows the device's own values in the
        // server column.
        c.push_back({"0", nullptr, false, "dialog", "dialog"});
        c.push_back({"valid",
                     [](const std::string& id) -> Answer {
                         return save_server::ScriptedAnswer{
                             {},
                             200,
                             Record(id, "Cloudy",
                                    {{"levelPlayer", 42}, {"totalCoin", 777}, {"totalGem", 55}, {"totalMedal", 6}})};
                     },
                     false, "dialog", "dialog"});
        return c;
    }();
    return cases;
}

// Runs the 10 rows for both callers, 20 boots in all. After a login, F in the login dialog starts
// the fetch; from the settings the account fields are set beforehand and the button alone starts
// it.
TEST_F(CloudSaveTest, TheFetchEndsByCaller) {
    for (const bool fromSettings : {false, true}) {
        for (const FetchCase& c : FetchCases()) {
            SCOPED_TRACE(std::string(c.what) + (fromSettings ? " from the settings" : " after a login"));
            nlohmann::json settings = nlohmann::json::object();
            if (c.down) settings["saveServerUrl"] = "http://127.0.0.1:9/";
            if (c.webTimeoutSeconds > 0) settings["webTimeoutSeconds"] = c.webTimeoutSeconds;
            Boot(settings);
            // An empty Answer leaves the request to the real server. Capturing c by reference is
            // fine because the rows live in a static list.
            Script([&c](const SeenRequest&) { return c.answer ? c.answer(kFacebookId) : Answer(); });
            G::totalCoin = 1234;
            G::userName = "Device";
            if (fromSettings) LoggedInWithFacebook();
            SaveGameController::SaveAllGame();
            // Taken before any button is pressed and compared as a whole at the end, so a fetch
            // that alters any field of the state is caught, not just the ones named here.
            nlohmann::json before = SaveGameController::StateToJson();
            PressCloud(1);
            if (!fromSettings) Press(KeyCode::F);
            const int frame = engine::Time::frameCount;
            Settle();
            const std::string expected = fromSettings ? c.fromSettings : c.afterLogin;
            auto* dialog = Find<SaveLoadDialog>();
            ASSERT_TRUE(dialog);
            if (expected == "dialog") {
                EXPECT_TRUE(Shown("SaveLoadDialog"));
                EXPECT_FALSE(Shown(fromSettings ? "SettingDialog" : "DialogLoginMethod"));
                EXPECT_TRUE(AlertTitles().empty());
                EXPECT_EQ(dialog->_typeDialog, 1);
                // With no record on the server, the server column repeats the device's 1234 and
                // "Device"; with the valid record it shows 777 and "Cloudy". The current column
                // shows 1234 in both cases, since nothing has been loaded yet.
                const bool device = std::string(c.what) == "0";
                EXPECT_EQ(Text(dialog->_txtCoinServer), device ? "1234" : "777");
                EXPECT_EQ(Text(dialog->_txtNameServer), device ? "Device" : "Cloudy");
                EXPECT_EQ(Text(dialog->_txtCoinCurrent), "1234");
                // The label holds more than the id, so the test searches for the coloured part
                // instead of comparing the whole text.
                EXPECT_NE(
                    Text(dialog->_txtAccountIDServer).find(std::string("<color=green>") + kFacebookId + "</color>"),
                    std::string::npos);
                ASSERT_TRUE(SettingDialog::serverDataUser);
                EXPECT_EQ(SettingDialog::serverDataUser->userID, kFacebookId);
            } else {
                EXPECT_FALSE(Shown("SaveLoadDialog"));
                EXPECT_TRUE(Shown(fromSettings ? "SettingDialog" : "DialogLoginMethod"));
                EXPECT_EQ(AlertTitles(),
                          expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
            }
            // A login sets its fields; nothing else changes, whatever the answer.
            before["isLogin"] = 1;
            before["_typeLogin"] = 0;
            before["userID"] = kFacebookId;
            // From the settings these three fields already held the same values, so the one
            // comparison serves both callers.
            EXPECT_EQ(SaveGameController::StateToJson(), before);
            // More than 30 frames must pass during the wait, which shows that the game keeps
            // running while the request is open instead of blocking on it.
            if (std::string(c.what) == "timeout") {
                EXPECT_GT(engine::Time::frameCount - frame, 30);
            }
            // The game of this row is taken down here, so the next Boot starts from a fresh one.
            world.reset();
        }
    }
}

// Success needs both status 200 and a body of exactly "1". A "1" with status 500 or 401 fails, and
// so does "1" followed by a newline, so the body is not trimmed before the comparison.
TEST_F(CloudSaveTest, AnUploadSucceedsOnlyOnOne) {
    // A null function marks the row in which the server is stopped. It has to stay last: the loop
    // breaks after it, because later rows would have no server to fetch from.
    const std::pair<const char*, std::function<Answer()>> cases[] = {
        {"1",
         [] {
             return save_server::ScriptedAnswer{{}, 200, "1"};
         }},
        {"0",
         [] {
             return save_server::ScriptedAnswer{{}, 200, "0"};
         }},
        {"empty",
         [] {
             return save_server::ScriptedAnswer{{}, 200, ""};
         }},
        {"1 and a newline",
         [] {
             return save_server::ScriptedAnswer{{}, 200, "1\n"};
         }},
        {"500",
         [] {
             return save_server::ScriptedAnswer{{}, 500, "1"};
         }},
        {"401",
         [] {
             return save_server::ScriptedAnswer{{}, 401, "1"};
         }},
        {"down", nullptr},
    };
    for (const auto& [what, answer] : cases) {
        SCOPED_TRACE(what);
        // A stopped server keeps its open connections unanswered: the game's time limit ends the upload.
        Boot(answer ? nlohmann::json::object() : nlohmann::json{{"webTimeoutSeconds", 2}});
        LoggedInWithFacebook();
        PressCloud(0);
        Settle();
        ASSERT_TRUE(Shown("SaveLoadDialog"));
        const nlohmann::json before = SaveGameController::StateToJson();
        // Set only after the fetch has opened the dialog, and it answers only the POST, so the row
        // tests the upload alone. Stopping the server any earlier would make the fetch fail and
        // the dialog would not open.
        if (answer)
            Script([&answer](const SeenRequest& r) -> Answer { return r.method == "POST" ? answer() : Answer(); });
        else
            StopServer();
        Press(KeyCode::Return);
        Settle();
        EXPECT_EQ(AlertTitles(),
                  std::vector<std::string>{std::string(what) == "1" ? "Success / Game saved successfully" : kFailed});
        EXPECT_FALSE(Shown("SaveLoadDialog"));
        // The upload only reads the state: neither success nor failure may change a field on the
        // device.
        EXPECT_EQ(SaveGameController::StateToJson(), before);
        std::optional<save_server::SaveRecord> stored;
        ASSERT_TRUE(store.Find(kFacebookId, stored));
        // Nothing is stored even in the row that succeeds, because a scripted answer replaces the
        // server's own handling of the request.
        EXPECT_FALSE(stored);
        world.reset();
        if (!answer) break;
        Script(nullptr);
    }
}

// The device holds countDaily 2, saveDayReward 11 and 10 coins; the record holds 5, 3 and 999.
// After the load the two daily values are still 2 and 11 while the coins are 999, so a player
// cannot reset the daily counters by loading an older save.
TEST_F(CloudSaveTest, ALoadKeepsTheDailyCountersReplacesTheArraysAndOpensShopWithoutWriting) {
    Boot();
    LoggedInWithFacebook();
    G::countDaily = 2;
    G::saveDayReward = 11;
    G::totalCoin = 10;
    SaveGameController::SaveAllGame();
    nlohmann::json data = DataUser::FromGameState().ToJson();
    data["countDaily"] = 5;
    data["saveDayReward"] = 3;
    data["totalCoin"] = 999;
    data["levelWeapon"] = std::vector<int>{3, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A key the game does not know must not make the whole record unusable.
    data["unknownKey"] = 1;
    // Put writes the record directly into the store, so it can hold values that an upload from
    // this client would not contain.
    store.Put({kFacebookId, "Cloudy", data.dump(), "1.0"});
    PressCloud(1);
    Settle();
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    Press(KeyCode::Return);
    world->Step(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Shop");
    EXPECT_FALSE(Shown("SaveLoadDialog"));
    EXPECT_EQ(G::countDaily, 2);
    EXPECT_EQ(G::saveDayReward, 11);
    EXPECT_EQ(G::totalCoin, 999);
    EXPECT_EQ(G::levelWeapon, (std::vector<int>{3, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The stored value is still the 10 written by SaveAllGame above although the game now has 999:
    // the load changes the running state and leaves writing to the next save.
    EXPECT_EQ(engine::PlayerPrefs::Current().Get("totalCoin")->i, 10);
}

// The expected result is not written out row by row. The same values are also put through the
// device's own store and LoadGame, and both ways must end in the same state, so a new repair rule
// in the local load is expected of the cloud load too.
TEST_F(CloudSaveTest, AHostileRecordEndsAsALocalLoadOfTheSameValues) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
    };
    const Case cases[] = {
        {"idWp 99", [](nlohmann::json& d) { d["idWp"] = 99; }},
        {"levelPlayer 0", [](nlohmann::json& d) { d["levelPlayer"] = 0; }},
        {"110 bonus stages", [](nlohmann::json& d) { d["bonusStage"] = std::vector<int>(110, 1); }},
        {"empty arrays",
         [](nlohmann::json& d) {
             for (const char* k : {"levelWeapon", "levelGun", "levelSkin", "levelPet", "progressMission", "receive",
                                   "progressMissionDaily", "levelTalentWp", "levelTalentGun", "levelTalentDef",
                                   "levelZodiac", "bonusStage"})
                 d[k] = nlohmann::json::array();
         }},
        {"totalGem a text", [](nlohmann::json& d) { d["totalGem"] = "x"; }},
        {"totalCoin 2^40", [](nlohmann::json& d) { d["totalCoin"] = int64_t{1} << 40; }},
        {"keys missing",
         [](nlohmann::json& d) {
             d.erase("totalMedal");
             d.erase("levelGun");
         }},
        {"an array entry a text",
         [](nlohmann::json& d) {
             d["levelSkin"] = nlohmann::json::array({1, "x"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        LoggedInWithFacebook();
        // These values differ from those in the record, so a key that is skipped is visible: with
        // totalGem a text the gems stay 77 instead of becoming 12, and with totalMedal missing the
        // medals stay 5.
        G::totalGem = 77;
        G::totalCoin = 88;
        G::totalMedal = 5;
        SaveGameController::SaveAllGame();
        nlohmann::json data = DataUser::FromGameState().ToJson();
        data["levelPlayer"] = 9;
        data["totalGem"] = 12;
        c.edit(data);
        store.Put({kFacebookId, "Cloudy", data.dump(), "1.0"});
        PressCloud(1);
        Settle();
        ASSERT_TRUE(Shown("SaveLoadDialog"));
        Press(KeyCode::Return);
        // Kept before the replay below, which overwrites the same game state.
        const nlohmann::json loaded = SaveGameController::StateToJson();

        // The same values through the device's own store: storable keys written, the others left as they were.
        engine::PrefBatch batch;
        for (const auto& [key, value] : data.items()) {
            // The cloud load keeps the device's daily counters, so writing them here would make
            // the two results differ.
            if (key == "countDaily" || key == "saveDayReward") continue;
            // Keeps only integers that fit an int. For 2^40 the narrowed value no longer equals
            // the 64-bit one, so the key is not written and the 88 coins saved earlier remain.
            if (value.is_number_integer() && value.get<int64_t>() == value.get<int>())
                batch.emplace_back(key, engine::PrefValue::Int(value.get<int>()));
            // An array counts only if all its entries are numbers, so [1, "x"] is left out whole
            // and the saved levelSkin stays. For an empty array all_of is true, so it is written
            // as an empty list and LoadGame has to deal with it.
            if (value.is_array() &&
                std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); }))
                batch.emplace_back(key, engine::PrefValue::String(IntArrayText::Encode(value.get<std::vector<int>>())));
        }
        ASSERT_TRUE(engine::PlayerPrefs::WriteBatch(batch));
        SaveGameController::LoadGame();
        // The menu the load opened keeps its own counters (level, stage, coin record) from the loaded values.
        if (auto* menu = engine::FindObjectOfType<SelectMapController>()) menu->SetMission();
        EXPECT_EQ(loaded, SaveGameController::StateToJson());
        world.reset();
    }
}

// Here the repaired values are spelled out, unlike in the comparison above. Each row edits one key
// of a good record, then expects the repaired value, a log entry naming the key and what it held,
// and a normal cloud save afterwards.
TEST_F(CloudSaveTest, AHostileRecordLoadsRepairedAndTheNextCloudSaveSucceeds) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        std::function<bool()> repaired;
        const char* logged;
    };
    // A number out of range goes to 0, and a list that is too long is cut to the game's size:
    // 100000 weapon entries become kWeaponCount. The least int is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal before the minus is applied.
    const Case cases[] = {
        {"totalCoin -5", [](nlohmann::json& d) { d["totalCoin"] = -5; }, [] { return G::totalCoin == 0; },
         "key totalCoin holds -5"},
        {"totalGem the least int", [](nlohmann::json& d) { d["totalGem"] = -2147483647 - 1; },
         [] { return G::totalGem == 0; }, "key totalGem holds -2147483648"},
        {"Tutorial -3", [](nlohmann::json& d) { d["Tutorial"] = -3; }, [] { return G::Tutorial == 0; },
         "key Tutorial holds -3"},
        {"levelWeapon of 100000 entries", [](nlohmann::json& d) { d["levelWeapon"] = std::vector<int>(100000, 1); },
         [] { return G::levelWeapon == std::vector<int>(G::kWeaponCount, 1); }, "key levelWeapon holds 100000 entries"},
        {"rate 7", [](nlohmann::json& d) { d["rate"] = 7; }, [] { return G::rate == 0; }, "key rate holds 7"},
        {"a pet owned twice",
         [](nlohmann::json& d) {
             d["levelPet"] = {1, 2, 0, 0};
         },
         [] {
             // Of {1, 2, 0, 0} the first entry is kept and the second goes back to 0. The log text
             // names it by index, so entry 1 is the second one.
             return G::levelPet == std::vector<int>{1, 0, 0, 0};
         },
         "key levelPet entry 1 holds 2"},
        {"an achievement tier 99", [](nlohmann::json& d) { d["receive"][3] = 99; }, [] { return G::receive[3] == 0; },
         "key receive entry 3 holds 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        LoggedInWithFacebook();
        nlohmann::json data = DataUser::FromGameState().ToJson();
        c.edit(data);
        store.Put({kFacebookId, "Cloudy", data.dump(), "1.0"});
        // The capture has to be running before Return is pressed, since the load that repairs and
        // logs happens on that key.
        engine::Log::StartCapture();
        PressCloud(1);
        Settle();
        ASSERT_TRUE(Shown("SaveLoadDialog"));
        Press(KeyCode::Return);
        EXPECT_TRUE(c.repaired());
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        engine::Log::StopCapture();
        EXPECT_GE(G::totalCoin, 0);
        EXPECT_GE(G::totalGem, 0);

        // The store still holds the damaged record at this point, so this fetch reads it again. It
        // must still open the dialog, otherwise the player could not replace the record with a
        // good one.
        PressCloud(0);
        Settle();
        ASSERT_TRUE(Shown("SaveLoadDialog"));
        Press(KeyCode::Return);
        Settle();
        EXPECT_EQ(AlertTitles(), std::vector<std::string>{"Success / Game saved successfully"});
        std::optional<save_server::SaveRecord> stored;
        ASSERT_TRUE(store.Find(kFacebookId, stored));
        // Read back from the server: the list has the game's own length again, also in the row
        // that began with 100000 entries, so the repaired state is what was uploaded.
        EXPECT_EQ(nlohmann::json::parse(stored->userData)["levelWeapon"].size(), G::kWeaponCount);
        world.reset();
    }
}

// A button fetches at once only if isLogin is 1, _typeLogin is 0 or 1 and the id is not empty. The
// rows break these conditions in turn: an id without a login, a login of type 2 even with an id,
// and a missing or empty id. Each row runs for saving (0) and loading (1).
TEST_F(CloudSaveTest, SaveAndLoadGoToTheLoginDialogUnlessASocialLoginHasAnId) {
    struct Case {
        int isLogin;
        int typeLogin;
        std::optional<std::string> userID;
        bool fetch;
    };
    const Case cases[] = {
        {0, 0, std::nullopt, false}, {1, 2, std::nullopt, false}, {1, 2, "guest-old-id", false},
        {1, 0, std::nullopt, false}, {0, 0, kFacebookId, false},  {1, 0, "", false},
        {1, 0, kFacebookId, true},   {1, 1, kPlayGamesId, true},
    };
    for (const Case& c : cases)
        for (const int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "isLogin " << c.isLogin << " _typeLogin " << c.typeLogin << " userID "
                                            << c.userID.value_or("(none)") << " kind " << kind);
            Boot();
            G::isLogin = c.isLogin;
            G::_typeLogin = c.typeLogin;
            G::userID = c.userID;
            // Requests are compared with this count, so those made in earlier rounds of the loop
            // do not matter.
            const size_t before = Requests().size();
            Press(KeyCode::O);
            Press(kind == 0 ? KeyCode::U : KeyCode::G);
            auto* login = Find<DialogLoginMethod>();
            ASSERT_TRUE(login);
            if (c.fetch) {
                // Checked before Settle(), while the request is still open: the settings stay
                // visible until the answer arrives, and only then does the save/load dialog
                // appear.
                EXPECT_TRUE(Shown("SettingDialog"));
                EXPECT_FALSE(Shown("DialogLoginMethod"));
                Settle();
                EXPECT_EQ(Requests().size(), before + 1);
                EXPECT_TRUE(Shown("SaveLoadDialog"));
                EXPECT_EQ(Find<SaveLoadDialog>()->_typeDialog, kind);
            } else {
                EXPECT_FALSE(Shown("SettingDialog"));
                EXPECT_TRUE(Shown("DialogLoginMethod"));
                // The login dialog remembers which button led to it, so that after the login it
                // can go on with the save or the load the player asked for.
                EXPECT_EQ(login->_typeSaveLoad, kind);
                Settle();
                EXPECT_EQ(Requests().size(), before);
            }
            world.reset();
        }
}

TEST_F(CloudSaveTest, ASecondPressWhileAFetchRunsDoesNothing) {
    Boot();
    LoggedInWithFacebook();
    // Only a delay is given, with status and body left unset. The 300 ms keep the fetch open while
    // the next keys are pressed.
    Script([](const SeenRequest&) -> Answer {
        return save_server::ScriptedAnswer{std::chrono::milliseconds(300), std::nullopt, std::nullopt};
    });
    Press(KeyCode::O);
    Press(KeyCode::U);
    Press(KeyCode::G);
    Press(KeyCode::G);
    Settle();
    EXPECT_EQ(Requests().size(), 1u);
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    // The dialog belongs to the first press, the save, so the two load presses neither sent a
    // request nor changed its kind.
    EXPECT_EQ(Find<SaveLoadDialog>()->_typeDialog, 0);
}

// The saved fields say the player is logged in, but a restarted game has no token. If the provider
// gives one, the fetch goes on without a question; if it cancels, the login dialog opens instead
// of an error.
TEST_F(CloudSaveTest, WithoutATokenAfterARestartTheProviderGivesOneSilentlyElseTheLoginDialogAsks) {
    for (const char* outcome : {"success", "cancel"}) {
        SCOPED_TRACE(outcome);
        Boot({{"facebookLogin", outcome}});
        LoggedInWithFacebook();
        PressCloud(0);
        Settle();
        const bool silent = std::string(outcome) == "success";
        EXPECT_EQ(Shown("SaveLoadDialog"), silent);
        EXPECT_EQ(Shown("DialogLoginMethod"), !silent);
        world.reset();
    }
}

// A full round trip between two devices that share nothing but the account: the first logs in and
// uploads, the second starts from an empty folder, logs in and loads.
TEST_F(CloudSaveTest, SavedFromOneDataFolderLoadedIntoAFreshOne) {
    testing_support::TempDir first, second;
    Boot({}, first.str());
    G::totalCoin = 5150;
    G::levelPlayer = 17;
    G::countDaily = 4;
    // Single entries in the middle of two arrays, so a shift or a cut in either would show in the
    // comparison at the end.
    G::levelWeapon[3] = 9;
    G::bonusStage[12] = 1;
    PressCloud(0);
    Press(KeyCode::F);
    Settle();
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    Press(KeyCode::Return);
    Settle();
    // Taken before the first game is dropped, since it is read from the running game's state.
    const DataUser saved = DataUser::FromGameState();
    world.reset();

    Boot({}, second.str());
    G::countDaily = 1;
    PressCloud(1);
    Press(KeyCode::F);
    Settle();
    ASSERT_TRUE(Shown("SaveLoadDialog"));
    Press(KeyCode::Return);
    world->Step(3);
    // The load itself writes nothing to the device, so saving and loading again here makes the
    // comparison cover the values as they come back from disk.
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    SaveGameController::LoadGame();
    DataUser expected = saved;
    // The two daily values are expected to be the second device's own: countDaily is the 1 set
    // above, not the 4 that was uploaded.
    expected.countDaily = 1;
    expected.saveDayReward = G::saveDayReward;
    // The menu the load opened keeps its level, stage and coin-record counters.
    expected.progressMission[2] = expected.levelPlayer;
    expected.progressMission[4] = expected.key_stage;
    // A record counter only goes up: it becomes the 5150 coins if it was lower and keeps its value
    // otherwise.
    expected.progressMission[8] = std::max(expected.progressMission[8], expected.totalCoin);
    EXPECT_EQ(DataUser::FromGameState().ToJson(), expected.ToJson());
    EXPECT_EQ(G::countDaily, 1);
    world.reset();

    // Neither folder holds a key of the server's, nor anything the server's key is in.
    for (const auto* dir : {&first, &second})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir->path())) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NE(entry.path().filename(), "login-token.secret");
            // Directories are checked by name only; files are also read whole as bytes, so the key
            // would be found inside a binary file too.
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(bytes.find(kServerSecret), std::string::npos);
        }
}

// Runs a second server over the same store, this one with a certificate. The client reaches it
// when the test authority's file is configured and otherwise fails with the same alert as for a
// server that is down.
TEST_F(CloudSaveTest, HttpsWorksWithTheTestAuthorityOnly) {
    testing_support::TestCertificates certs;
    ASSERT_TRUE(testing_support::MakeTestCertificates(folder.str(), certs));
    // The server options take the PEM text itself and not a path, so the files are read here.
    const auto text = [](const std::string& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    save_server::SaveServer::Options options;
    options.secret = kServerSecret;
    options.certPem = text(certs.certFile);
    options.keyPem = text(certs.keyFile);
    options.providers = providers;
    save_server::SaveServer secure(store, options);
    // Port 0 lets the system pick a free port; the real number comes back from Start and goes into
    // the URL.
    const int securePort = secure.Start(0);
    ASSERT_GT(securePort, 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(securePort) + "/";
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted);
        Boot({{"saveServerUrl", url}, {"saveServerCaFile", trusted ? certs.caFile : ""}});
        LoggedInWithFacebook();
        PressCloud(0);
        Settle();
        EXPECT_EQ(Shown("SaveLoadDialog"), trusted);
        EXPECT_EQ(AlertTitles(), trusted ? std::vector<std::string>{} : std::vector<std::string>{kFailed});
        world.reset();
    }
    secure.Stop();
}

} // namespace
