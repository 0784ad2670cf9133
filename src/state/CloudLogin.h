#pragma once
// The save server's login of the account in the game state (userID, _typeLogin): the access token the server
// issued for the provider's proof of the login, and the refresh token that gets the next one without the player.
// Both are held in memory only, for one account at a time; the game keeps no key of the server's and signs
// nothing itself.
#include "platform/core/Routine.h"

#include <memory>
#include <optional>
#include <string>

class CloudLogin {
  public:
    struct Outcome {
        std::optional<std::string> token; // the access token, when there is one
        bool requestFailed = false;       // the server was not reached, or failed; ERROR says how
        std::string error;
    };

    // Leaves in OUT the access token for the game state's account: the one held while it is good for a while
    // yet, else one the server gives for the held refresh token, else one for the provider's proof of its login.
    // No token for a guest, for no account id, while the provider holds no proof for the account, or when the
    // server refuses the proof; a login asked for an account the game state has left meanwhile is dropped.
    static engine::Routine ServerToken(std::shared_ptr<Outcome> out);
    // Whether a good access token for the game state's account is held.
    static bool Holds();
};
