#pragma once
// Currencies, experience and counters grow by adding; a sum past the int range stays at its end instead of
// wrapping into a negative value that would then be saved.
#include <climits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

constexpr int SaturatingSub(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

// total += amount, held to the int range.
constexpr void AddSaturating(int& total, int amount) { total = SaturatingAdd(total, amount); }

} // namespace engine
