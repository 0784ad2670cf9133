/*
 * Asks a geolocation service for a country code and hands it to a callback. Run builds the
 * address, has it checked, awaits the request and lets ReadAnswer pull the code out of the body.
 * The callback runs only on success; each failure path logs an error and ends the routine.
 */
#include "arena/CountryLookup.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/WebRequest.h"

#include <nlohmann/json.hpp>

namespace CountryLookup {

std::string RequestUrl(const std::string& service, const std::string& key) {
    // Trailing slashes are dropped so that the joined path never starts with a double slash.
    std::string base = service;
    while (base.ends_with('/'))
        base.pop_back();
    return base + "/check?" + engine::WebRequest::EncodeForm({{"access_key", key}, {"format", "1"}});
}

std::optional<std::string> ReadAnswer(const std::string& body, std::string& why) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    const auto it = json.find("country_code");
    if (it == json.end() || !it->is_string()) {
        why = "the answer has no text \"country_code\"";
        return std::nullopt;
    }
    std::string code = it->get<std::string>();
    if (code.size() > kMaxCode) {
        why = "the country code is longer than " + std::to_string(kMaxCode) + " bytes";
        return std::nullopt;
    }
    return code;
}

engine::Routine Run(std::function<void(const std::string&)> found) {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    if (settings.geoServiceUrl.empty()) {
        co_await engine::NextFrame();
        found(kStandInCode);
        co_return;
    }
    const std::string url = RequestUrl(settings.geoServiceUrl, settings.geoAccessKey);
    std::string why;
    // Checked here so that a refusal is logged without the address, which holds the key.
    if (!engine::WebRequest::Allowed(url, why)) {
        engine::Log::Error("Error : the geolocation service is refused: {}", why);
        co_return;
    }
    engine::WebRequest request =
        engine::WebRequest::Get(url, {}, {settings.webTimeoutSeconds, settings.saveServerCaFile});
    const engine::WebResult result = co_await request;
    // A completed request can still carry an error page, so anything outside 200 to 299 counts as
    // a failure too.
    if (result.failed || result.status < 200 || result.status > 299) {
        engine::Log::Error("Error : {}", result.failed ? result.error : "HTTP status " + std::to_string(result.status));
        co_return;
    }
    if (const std::optional<std::string> code = ReadAnswer(result.body, why))
        found(*code);
    else
        engine::Log::Error("Error : {}", why);
}

} // namespace CountryLookup
