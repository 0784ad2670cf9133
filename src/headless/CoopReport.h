#pragma once
// A co-op run's part of the JSON report: the match as this client saw it.
#include <nlohmann/json.hpp>

namespace headless {

// null when no co-op run was started in this world.
nlohmann::json CoopReport();

} // namespace headless
