/*
 * Reads the service settings from a JSON file over a set of defaults and keeps the result per
 * world. Load() checks the file as a whole, then Apply() goes through it key by key, so one bad
 * value costs that setting alone. Current() loads on first use and returns the stored copy
 * afterwards, unless Use() has put other settings in its place.
 */
#include "platform/services/ServiceSettings.h"

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// A settings file is a few lines; anything this big is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

struct SettingsHolder : WorldService {
    std::optional<ServiceSettings> settings;
};

// Returns true only when the field was written. A missing key is silent and a value of the wrong
// kind is logged; both leave the field as it was.
template <class T> bool Read(const nlohmann::json& json, const char* key, T& field, nlohmann::json::value_t kind) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    // The JSON library stores 5 as an integer and 5.0 as a float. Asking for number_float
    // therefore accepts either, so "advertSeconds": 5 is read as 5.0.
    const bool number = kind == nlohmann::json::value_t::number_float && it->is_number();
    if (it->type() != kind && !number) {
        Log::Error("settings: \"{}\" has the wrong kind of value ({}); using its default", key, it->type_name());
        return false;
    }
    // With an int field the conversion drops a fraction: 2567.9 becomes 2567.
    field = it->get<T>();
    return true;
}

// Used just to spot unknown keys; the reading itself is in Apply(). A new setting needs an entry
// in both places: left out here, it would be read and yet logged as ignored.
constexpr const char* kKeys[] = {"advertGameId",       "rewardedPlacement", "advertReady",    "advertSeconds",
                                 "androidStoreId",     "iosAppId",          "supportEmail",   "facebookAvailable",
                                 "playGamesAvailable", "appServicesStatus", "saveServerUrl",  "saveServerCaFile",
                                 "webTimeoutSeconds",  "facebookLogin",     "facebookUserId", "playGamesLogin",
                                 "playGamesPlayerId",  "roomServerHost",    "roomServerPort", "facebookPageId",
                                 "loginStandInUrl",    "geoServiceUrl",     "geoAccessKey",   "flagServerUrl"};

// A number that must lie in its range, else the default stays.
template <class T, class InRange>
void ReadInRange(const nlohmann::json& json, const char* key, T& field, InRange inRange, const char* range) {
    // Read into a copy, so a value that fails the range check never reaches the field. An
    // "advertSeconds" of 75 is logged and the default 5 stays.
    T value = field;
    if (!Read(json, key, value, nlohmann::json::value_t::number_float)) return;
    if (inRange(value))
        field = value;
    else
        Log::Error("settings: \"{}\" is {}, outside {}; using its default", key, value, range);
}

// A login outcome: one of the three words, else the default stays.
void ReadOutcome(const nlohmann::json& json, const char* key, std::string& field) {
    // The words must match exactly, case included: "Success" is logged and the default stays.
    std::string outcome = field;
    if (!Read(json, key, outcome, nlohmann::json::value_t::string)) return;
    if (outcome == "success" || outcome == "cancel" || outcome == "error")
        field = outcome;
    else
        Log::Error("settings: \"{}\" is \"{}\", not success, cancel or error; using its default", key, outcome);
}

void Apply(const nlohmann::json& json, ServiceSettings& s) {
    using K = nlohmann::json::value_t;
    // Unknown keys are only warned about; the known ones in the same file still apply.
    for (const auto& [key, _] : json.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            Log::Warn("settings: unknown key \"{}\" ignored", key);
    Read(json, "advertGameId", s.advertGameId, K::string);
    Read(json, "rewardedPlacement", s.rewardedPlacement, K::string);
    Read(json, "advertReady", s.advertReady, K::boolean);
    ReadInRange(
        json, "advertSeconds", s.advertSeconds, [](float v) { return v >= 0.f && v <= 60.f; }, "0 to 60");
    Read(json, "androidStoreId", s.androidStoreId, K::string);
    Read(json, "iosAppId", s.iosAppId, K::string);
    Read(json, "supportEmail", s.supportEmail, K::string);
    Read(json, "facebookAvailable", s.facebookAvailable, K::boolean);
    Read(json, "playGamesAvailable", s.playGamesAvailable, K::boolean);
    Read(json, "appServicesStatus", s.appServicesStatus, K::string);
    Read(json, "saveServerUrl", s.saveServerUrl, K::string);
    Read(json, "roomServerHost", s.roomServerHost, K::string);
    ReadInRange(
        json, "roomServerPort", s.roomServerPort, [](int v) { return v >= 1 && v <= 65535; }, "1 to 65535");
    Read(json, "saveServerCaFile", s.saveServerCaFile, K::string);
    Read(json, "loginStandInUrl", s.loginStandInUrl, K::string);
    // Zero is refused here, unlike for "advertSeconds", where 0 is within the range.
    ReadInRange(
        json, "webTimeoutSeconds", s.webTimeoutSeconds, [](float v) { return v > 0.f && v <= 120.f; }, "0 to 120");
    ReadOutcome(json, "facebookLogin", s.facebookLogin);
    Read(json, "facebookUserId", s.facebookUserId, K::string);
    ReadOutcome(json, "playGamesLogin", s.playGamesLogin);
    Read(json, "playGamesPlayerId", s.playGamesPlayerId, K::string);
    Read(json, "facebookPageId", s.facebookPageId, K::string);
    Read(json, "geoServiceUrl", s.geoServiceUrl, K::string);
    Read(json, "geoAccessKey", s.geoAccessKey, K::string);
    Read(json, "flagServerUrl", s.flagServerUrl, K::string);
}

} // namespace

const ServiceSettings& ServiceSettings::Current() {
    auto& holder = World::Current().Service<SettingsHolder>();
    // Filled once per world, even when that yields plain defaults. A data folder set or a file
    // edited afterwards has no effect until Use() is called.
    if (!holder.settings) {
        const std::string& folder = Application::persistentDataPath;
        holder.settings =
            folder.empty() ? ServiceSettings{} : Load((std::filesystem::path(folder) / "settings.json").string());
    }
    return *holder.settings;
}

void ServiceSettings::Use(const ServiceSettings& settings) {
    // Once settings are stored, this assigns into the same object, so references returned earlier
    // by Current() see the new values. Copy a value that must outlast a replacement.
    World::Current().Service<SettingsHolder>().settings = settings;
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    ServiceSettings settings;
    // The limit passed is 1 << 20, or 1048576 bytes.
    const DataFile file = DataFile::Read(path, kMaxSettingsBytes);
    if (file.status == DataFile::Status::Missing) return settings;
    if (file.status == DataFile::Status::Refused) {
        Log::Error("settings: {} is refused ({}); using the defaults", path, file.error);
        return settings;
    }
    // The false turns off exceptions: text that cannot be parsed comes back as a discarded value,
    // which the next check catches together with valid JSON that is not an object, such as a list.
    const nlohmann::json json = nlohmann::json::parse(file.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("settings: {} is not a JSON object; using the defaults", path);
        return settings;
    }
    Apply(json, settings);
    return settings;
}

} // namespace engine
