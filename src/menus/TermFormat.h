#pragma once
// Filling and laying out the localised texts of the menus: {0}, {1}, ... replaced by values, numbers written
// without trailing zeros, long texts broken into lines at spaces.
#include <string>
#include <vector>

namespace menus {

// TEXT with each {i} replaced by ARGS[i]; a placeholder without a value stays as it is.
std::string FormatTerm(const std::string& text, const std::vector<std::string>& args);
// 10, 0.1, 1.5: at most two decimals, none when whole.
std::string Number(float value);
// TEXT broken at spaces into lines of at most WIDTH characters (a longer word stands on its own line).
std::string Wrap(const std::string& text, size_t width);

} // namespace menus
