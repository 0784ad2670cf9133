#pragma once
// Seeded mutations of outside data for the fuzz-style tests: byte edits of a text, and JSON edits that put a
// value of any kind (or none) where another stood.
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace testing_support {

// One to three byte edits: a byte replaced, dropped, repeated, or the text cut there.
std::string MutateBytes(std::string text, std::mt19937& random);
// A value of any JSON kind, small, big or odd.
nlohmann::json AnyJson(std::mt19937& random);
// One to three edits of the document: a node replaced by AnyJson, removed from its parent, or copied in twice.
nlohmann::json MutateJson(nlohmann::json doc, std::mt19937& random);

} // namespace testing_support
