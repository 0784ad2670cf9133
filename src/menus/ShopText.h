#pragma once
// How the shop screens write their numbers: ints as decimals, floats as the shortest text that reads back as the
// same float ("0.3", "2500"), always with every digit written out, never in exponent form ("350000", not "3.5e+05").
#include <charconv>
#include <string>

namespace shop_text {

inline std::string Number(float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc{} ? std::string(buffer, end) : std::string("0");
}

inline std::string Number(int value) { return std::to_string(value); }

template <class T> std::string Percent(T value) { return Number(value) + "%"; }

} // namespace shop_text
