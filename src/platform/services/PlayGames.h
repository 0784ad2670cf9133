#pragma once
// Local stand-in of Google Play Games: the platform is initialised with the default client configuration and
// activated as the social platform the login signs in through; activation succeeds or fails as the settings say
// ("playGamesAvailable"). Signing in the local user ends as the settings say ("playGamesLogin"), with the player
// id "playGamesPlayerId"; its id token is the stand-in provider's proof of that sign-in (see StandInLogin.h), held in
// memory only. The callback runs on the main thread at a drain of the world's queue. One state per world.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class PlayGames {
  public:
    static void InitializeInstance();
    // False, logged, when the service is not available.
    static bool Activate();
    static bool IsActive();

    // The local user's sign-in; also what the game calls to get a new token silently.
    static void Authenticate(std::function<void(bool success)> callback);
    // The signed-in player's id, empty before a sign-in.
    static std::string LocalUserId();
    // The signed-in player's token while it has not expired.
    static std::optional<std::string> IdToken();
};

} // namespace engine
