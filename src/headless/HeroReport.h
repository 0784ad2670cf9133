#pragma once
// The hero's part of a run's JSON report: its stats and health as they stand, by field name, and under "loadout"
// the stats its loadout gave it.
#include <nlohmann/json.hpp>

namespace headless {

// null when the scene has no hero.
nlohmann::json HeroReport();

} // namespace headless
