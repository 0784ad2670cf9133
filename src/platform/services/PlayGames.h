#pragma once
// Local stand-in of Google Play Games start-up: the platform is initialised with the default client
// configuration and activated as the social platform the login signs in through. Activation succeeds or fails as the
// settings say ("playGamesAvailable"). One state per world.
namespace engine {

class PlayGames {
  public:
    static void InitializeInstance();
    // False, logged, when the service is not available.
    static bool Activate();
    static bool IsActive();
};

} // namespace engine
