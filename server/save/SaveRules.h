#pragma once
// What the save server accepts from a client: the form body it is sent, account ids, names and versions.
#include <map>
#include <optional>
#include <string>

namespace save_server {

// The fields of an "application/x-www-form-urlencoded" body ('+' and %XX decoded). None when a field is
// given twice or an escape is broken.
std::optional<std::map<std::string, std::string>> ParseForm(const std::string& body);

// 1 to 128 characters of A-Z, a-z, 0-9, '.', '_', ':' and '-'.
bool ValidUserId(const std::string& id);
// Valid UTF-8 of at most MAXBYTES bytes without control characters.
bool ValidText(const std::string& text, size_t maxBytes);
// A JSON text whose value is an object, checked without building it.
bool IsJsonObject(const std::string& text);

inline constexpr size_t kMaxNameBytes = 64;
inline constexpr size_t kMaxVersionBytes = 32;
inline constexpr size_t kMaxBodyBytes = 64 * 1024;

} // namespace save_server
