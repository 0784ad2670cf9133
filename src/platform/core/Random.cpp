/*
 * Draws from one Mersenne Twister per thread, seeded with 12345 until InitState reseeds the
 * calling thread's own.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {
namespace {
thread_local std::mt19937 generator{12345u};
}

void Random::InitState(uint32_t seed) { generator.seed(seed); }

uint32_t Random::NextU32() { return static_cast<uint32_t>(generator()); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The high half of the product scales the draw: for 0 to 10, 2147483648 gives 5.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace engine
