// settings.json in the data folder: defaults without it, every field read from it, and a malformed file or
// value logged with the defaults kept.
#include "platform/services/ServiceSettings.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ServiceSettingsTest : public ::testing::Test {
  protected:
    // Capturing around the whole test lets it check that a load logged nothing, as well as look
    // for a message.
    void SetUp() override { engine::Log::StartCapture(); }
    void TearDown() override { engine::Log::StopCapture(); }
    // Returns the path so that the call can be nested inside Load. The temporary stream closes at
    // the end of its statement, so the text is in the file before Load reads it, and each call
    // replaces the previous content.
    std::string Write(const std::string& text) {
        const std::string path = dir.str() + "/settings.json";
        std::ofstream(path) << text;
        return path;
    }
    testing_support::TempDir dir;
};

TEST_F(ServiceSettingsTest, AMissingFileGivesTheLocalDefaultsQuietly) {
    // Nothing has been written to the folder, so this path names no file. That counts as a normal
    // state and logs nothing, whereas a file that exists but is empty is reported as not a JSON
    // object.
    const auto s = engine::ServiceSettings::Load(dir.str() + "/settings.json");
    EXPECT_EQ(s.advertGameId, "0000000");
    EXPECT_EQ(s.rewardedPlacement, "rewardedVideo");
    EXPECT_TRUE(s.advertReady);
    EXPECT_FLOAT_EQ(s.advertSeconds, 5.f);
    EXPECT_EQ(s.androidStoreId, "");
    EXPECT_EQ(s.iosAppId, "");
    EXPECT_EQ(s.supportEmail, "support@korvath.example");
    EXPECT_TRUE(s.facebookAvailable);
    EXPECT_TRUE(s.playGamesAvailable);
    EXPECT_EQ(s.appServicesStatus, "Available");
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(ServiceSettingsTest, EveryFieldIsReadFromTheFile) {
    // Each value differs from its default, so a field that was not read would show. The whole
    // number 2 is accepted for advertSeconds although the setting is a float.
    const auto s = engine::ServiceSettings::Load(Write(R"({
        "advertGameId": "3141592", "rewardedPlacement": "gift", "advertReady": false, "advertSeconds": 2,
        "androidStoreId": "com.studio.korvath", "iosAppId": "987654", "supportEmail": "help@studio.example",
        "facebookAvailable": false, "playGamesAvailable": false, "appServicesStatus": "UnavailableMissing"
    })"));
    EXPECT_EQ(s.advertGameId, "3141592");
    EXPECT_EQ(s.rewardedPlacement, "gift");
    EXPECT_FALSE(s.advertReady);
    EXPECT_FLOAT_EQ(s.advertSeconds, 2.f);
    EXPECT_EQ(s.androidStoreId, "com.studio.korvath");
    EXPECT_EQ(s.iosAppId, "987654");
    EXPECT_EQ(s.supportEmail, "help@studio.example");
    EXPECT_FALSE(s.facebookAvailable);
    EXPECT_FALSE(s.playGamesAvailable);
    EXPECT_EQ(s.appServicesStatus, "UnavailableMissing");
    // An unknown key would be logged, so an empty capture also shows that all the keys above are
    // recognised.
    EXPECT_TRUE(engine::Log::Captured().empty());
}

// The second text is a fragment to look for in the log, not the whole message.
struct BadCase {
    const char* text;
    const char* logged;
};

TEST_F(ServiceSettingsTest, BadInputIsLoggedAndKeepsTheDefaults) {
    // The first three fail as whole files: cut short, an array, and empty. The others are valid
    // objects with one bad entry. The misspelled advertSecs holds a usable 3, yet advertSeconds
    // stays at 5 because the key is only reported.
    const BadCase cases[] = {
        {"{ \"advertGameId\": ", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"", "not a JSON object"},
        {R"({"advertReady": "yes"})", "\"advertReady\" has the wrong kind"},
        {R"({"advertGameId": 42})", "\"advertGameId\" has the wrong kind"},
        {R"({"advertSeconds": -3})", "outside 0 to 60"},
        {R"({"advertSecs": 3})", "unknown key \"advertSecs\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting again drops the lines of the case before, so the expected message must come
        // from this load.
        engine::Log::StartCapture();
        const auto s = engine::ServiceSettings::Load(Write(c.text));
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        EXPECT_EQ(s.advertGameId, "0000000");
        EXPECT_TRUE(s.advertReady);
        EXPECT_FLOAT_EQ(s.advertSeconds, 5.f);
    }
}

TEST_F(ServiceSettingsTest, AWrongValueSparesTheOthers) {
    // A number is not taken for a bool, so the 1 is refused. The address is still read, which
    // shows that one bad entry doesn't end the load.
    const auto s = engine::ServiceSettings::Load(Write(R"({"advertReady": 1, "supportEmail": "a@b.example"})"));
    EXPECT_TRUE(s.advertReady);
    EXPECT_EQ(s.supportEmail, "a@b.example");
}

} // namespace
