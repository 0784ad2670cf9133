#pragma once
// The stage index of the current run as the stage tables can read it. The index comes from the map or
// the save; one outside 0 to 176 is logged and read as the nearest stage, so no table is read past its
// ends.
#include "platform/core/Log.h"

#include <algorithm>

inline constexpr int kLastStageIndex = 176;

inline int ValidStage(int stage, const char* who) {
    if (stage >= 0 && stage <= kLastStageIndex) return stage;
    const int nearest = std::clamp(stage, 0, kLastStageIndex);
    engine::Log::Error("{}: no stage {}; playing stage {}", who, stage, nearest);
    return nearest;
}
