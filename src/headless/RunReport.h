#pragma once
// An autoplay run's part of the JSON report: how the run ended, the game time it took, and its tally.
#include <nlohmann/json.hpp>

namespace headless {

// null when no autoplay ran in this world.
nlohmann::json RunReport();

} // namespace headless
