// The save server's and the login stand-ins' settings: read from the file, with bad values logged and defaulted.
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

engine::ServiceSettings LoadText(const testing_support::TempDir& dir, const std::string& text) {
    const std::string path = dir.str() + "/settings.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the path. A second call with the same folder replaces the earlier text.
    std::ofstream(path) << text;
    return engine::ServiceSettings::Load(path);
}

TEST(CloudSettings, AreReadFromTheFile) {
    testing_support::TempDir dir;
    const auto s = LoadText(dir, R"({"saveServerUrl": "https://saves.example/", "saveServerCaFile": "/etc/ca.pem",
        "webTimeoutSeconds": 2.5, "facebookLogin": "cancel",
        "facebookUserId": "fb-7", "playGamesLogin": "error", "playGamesPlayerId": "g7"})");
    EXPECT_EQ(s.saveServerUrl, "https://saves.example/");
    EXPECT_EQ(s.saveServerCaFile, "/etc/ca.pem");
    EXPECT_FLOAT_EQ(s.webTimeoutSeconds, 2.5f);
    EXPECT_EQ(s.facebookLogin, "cancel");
    EXPECT_EQ(s.facebookUserId, "fb-7");
    EXPECT_EQ(s.playGamesLogin, "error");
    EXPECT_EQ(s.playGamesPlayerId, "g7");
}

TEST(CloudSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
    testing_support::TempDir dir;
    // Each case pairs one bad setting with a fragment of the expected log line. Zero is refused
    // although the message reads "0 to 120". The quoted "10" matches the default of 10, so only
    // the log shows that it was refused for its kind.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"webTimeoutSeconds": 0})", "outside 0 to 120"},
        {R"({"webTimeoutSeconds": 500})", "outside 0 to 120"},
        {R"({"webTimeoutSeconds": "10"})", "wrong kind"},
        {R"({"facebookLogin": "maybe"})", "not success, cancel or error"},
        {R"({"playGamesLogin": true})", "wrong kind"},
        {R"({"saveServerUrl": 8090})", "wrong kind"},
    };
    for (const auto& [text, logged] : cases) {
        SCOPED_TRACE(text);
        // Capturing anew for each case means the message has to come from this load and not from
        // an earlier one.
        engine::Log::StartCapture();
        const auto s = LoadText(dir, text);
        EXPECT_TRUE(engine::Log::CapturedContains(logged));
        engine::Log::StopCapture();
        // All four defaults are checked in each case, whichever key was bad, so a refused value
        // must not disturb its neighbours either.
        EXPECT_FLOAT_EQ(s.webTimeoutSeconds, 10.f);
        EXPECT_EQ(s.facebookLogin, "success");
        EXPECT_EQ(s.playGamesLogin, "success");
        EXPECT_EQ(s.saveServerUrl, "http://127.0.0.1:8090/");
    }
}

} // namespace
