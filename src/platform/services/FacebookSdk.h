#pragma once
// Local stand-in of the Facebook SDK: initialisation succeeds or fails as the settings say ("facebookAvailable"),
// app activations are counted, and a login ends as the settings say ("facebookLogin": success, cancel or error)
// with the account "facebookUserId"; its access token is the stand-in provider's proof of that login (see
// StandInLogin.h), held in memory only. Login callbacks run on the main thread at a drain of the world's queue.
// One SDK state per world.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FacebookSdk {
  public:
    struct AccessToken {
        std::string userId;
        std::string tokenString; // never logged
        std::vector<std::string> permissions;
        int64_t expirationTime = 0; // seconds since the epoch
    };
    struct LoginResult {
        bool cancelled = false;
        std::string error; // empty on success and on a cancel
    };

    static bool IsInitialized();
    // ON_INIT runs once the attempt is over, successful or not. The desktop never hides the game, so the SDK's
    // game-hidden notice has no callback here.
    static void Init(const std::function<void()>& onInit);
    static void ActivateApp();
    static int activations();

    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    // A new token for the account this device logged in with, without asking the player (after a restart the
    // game holds none); ends as a login would.
    static void RefreshCurrentAccessToken(std::function<void(const LoginResult&)> callback);
    // Whether an access token is held and has not expired.
    static bool IsLoggedIn();
    static std::optional<AccessToken> CurrentAccessToken();
    // The permissions the last login asked for.
    static std::vector<std::string> requestedPermissions();

  private:
    static void EndLogin(std::vector<std::string> permissions, std::function<void(const LoginResult&)> callback);
};

} // namespace engine
