/*
 * Builds display text from a localised term: values go in by index, numbers are shortened for
 * reading, and lines break on a count of characters, so accented letters do not shorten a line.
 */
#include "menus/TermFormat.h"

#include <cmath>
#include <sstream>

#include <spdlog/fmt/fmt.h>

namespace menus {
namespace {

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

std::string FormatTerm(const std::string& text, const std::vector<std::string>& args) {
    std::string out = text;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted value, so a value that contains its own key cannot
        // loop forever.
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + args[i].size()))
            out.replace(at, key.size(), args[i]);
    }
    return out;
}

std::string Number(float value) {
    std::string s = fmt::format("{:.2f}", std::round(value * 100.f) / 100.f);
    // For a finite value the point stops the trimming: 10 goes from "10.00" to "10." and then
    // "10". A tiny negative such as -0.001 ends as "-0", which becomes "0".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Wrap(const std::string& text, size_t width) {
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        if (!line.empty() && Length(line) + 1 + Length(word) > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

} // namespace menus
