#pragma once
// The country of this client's connection, asked of the IP-geolocation service ("/check" with the access key and
// format 1), or "US" from the in-process stand-in when no service is set. A failed request or an answer that is
// not a JSON object with a text "country_code" is logged ("Error : " and why) and yields nothing; the access key
// is never logged.
#include "platform/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace CountryLookup {

// The most a country code may take on the wire.
constexpr size_t kMaxCode = 8;
constexpr const char* kStandInCode = "US";

engine::Routine Run(std::function<void(const std::string&)> found);
// The code in a geolocation answer, or none (with why).
std::optional<std::string> ReadAnswer(const std::string& body, std::string& why);
std::string RequestUrl(const std::string& service, const std::string& key);

} // namespace CountryLookup
