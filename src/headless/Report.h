#pragma once
#include <nlohmann/json.hpp>

namespace headless {

// What the game adds to a run's JSON report: the scene, the saved state, and whatever the hero, the run,
// the shop, the button presser and the tutorial have to say.
nlohmann::json Report();

} // namespace headless
