#pragma once
// The world's seeded random source. Ranges as the game expects: ints exclusive of max,
// floats inclusive of both ends. The mapping is our own so a seed replays on any platform.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static uint32_t NextU32();
};

} // namespace engine
