#pragma once
// The login token for the account in the game state (userID, _typeLogin), while its provider holds one for it:
// none for a guest, for no account id, or when the provider's token is for another account or has expired.
#include <optional>
#include <string>

std::optional<std::string> CloudLoginToken();
