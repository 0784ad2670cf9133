// Seeded random settings files: objects of the known keys (and unknown ones) with values of any kind, and
// texts cut or mangled byte by byte. Reading never throws, and every setting is either the file's value, when
// that is of the setting's kind and range, or its default.
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <string>

namespace {

using nlohmann::json;

json AnyValue(std::mt19937& random) {
    switch (random() % 8) {
    case 0:
        return "text " + std::to_string(random() % 100);
    case 1:
        return random() % 2 == 0;
    case 2:
        return static_cast<int>(random() % 130) - 30;
    case 3:
        return static_cast<double>(random() % 1000) / 7.;
    case 4:
        return nullptr;
    case 5:
        return json::array({1, "a"});
    case 6:
        return json::object({{"k", 1}});
    default:
        return 1e300;
    }
}

// The expected value of a text or bool setting: the file's when it has that kind.
template <class T> T Expected(const json& file, const char* key, T fallback) {
    if (!file.is_object() || !file.contains(key)) return fallback;
    const json& v = file[key];
    if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean() ? v.get<bool>() : fallback;
    else
        return v.is_string() ? v.get<std::string>() : fallback;
}

TEST(ServiceSettingsFuzz, AnyFileGivesItsWellFormedValuesAndDefaultsForTheRest) {
    const char* const keys[] = {"advertGameId",       "rewardedPlacement", "advertReady",  "advertSeconds",
                                "androidStoreId",     "iosAppId",          "supportEmail", "facebookAvailable",
                                "playGamesAvailable", "appServicesStatus", "unknownKey"};
    const engine::ServiceSettings defaults;
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/settings.json";
    std::mt19937 random(61);
    engine::Log::StartCapture();
    for (int n = 0; n < 3000; ++n) {
        json file = json::object();
        for (const char* key : keys)
            if (random() % 2) file[key] = AnyValue(random);
        std::string text = file.dump();
        if (n % 3 == 0) {
            // Cut or mangle the text: most of these are no JSON object any more.
            for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
                const std::size_t at = random() % text.size();
                if (random() % 2)
                    text[at] = static_cast<char>(random());
                else
                    text.resize(at);
            }
            file = json::parse(text, nullptr, false);
        }
        SCOPED_TRACE(text);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        engine::ServiceSettings s;
        ASSERT_NO_THROW(s = engine::ServiceSettings::Load(path));
        ASSERT_EQ(s.advertGameId, Expected(file, "advertGameId", defaults.advertGameId));
        ASSERT_EQ(s.rewardedPlacement, Expected(file, "rewardedPlacement", defaults.rewardedPlacement));
        ASSERT_EQ(s.androidStoreId, Expected(file, "androidStoreId", defaults.androidStoreId));
        ASSERT_EQ(s.iosAppId, Expected(file, "iosAppId", defaults.iosAppId));
        ASSERT_EQ(s.supportEmail, Expected(file, "supportEmail", defaults.supportEmail));
        ASSERT_EQ(s.appServicesStatus, Expected(file, "appServicesStatus", defaults.appServicesStatus));
        ASSERT_EQ(s.advertReady, Expected(file, "advertReady", defaults.advertReady));
        ASSERT_EQ(s.facebookAvailable, Expected(file, "facebookAvailable", defaults.facebookAvailable));
        ASSERT_EQ(s.playGamesAvailable, Expected(file, "playGamesAvailable", defaults.playGamesAvailable));
        float seconds = defaults.advertSeconds;
        if (file.is_object() && file.contains("advertSeconds") && file["advertSeconds"].is_number()) {
            const float v = file["advertSeconds"].get<float>();
            if (v >= 0.f && v <= 60.f) seconds = v;
        }
        ASSERT_EQ(s.advertSeconds, seconds);
        engine::Log::StartCapture(); // keeps the captured lines of one case only
    }
    engine::Log::StopCapture();
}

} // namespace
