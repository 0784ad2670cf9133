#pragma once
// What the login stand-ins hand out on a successful login: a token for the account, signed with the key file
// that the settings name ("loginTokenSecretFile", in the data folder unless absolute) and that the save server
// checks it with.
#include <optional>
#include <string>

namespace engine {

// None, logged, when the key file cannot be read or made (no data folder for a relative path included).
std::optional<std::string> SignLogin(const std::string& provider, const std::string& userId);

} // namespace engine
