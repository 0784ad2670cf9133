#pragma once
// Local stand-in of the Facebook SDK start-up: initialisation succeeds or fails as the settings say
// ("facebookAvailable"), and app activations are counted. One SDK state per world.
#include <functional>

namespace engine {

class FacebookSdk {
  public:
    static bool IsInitialized();
    // ON_INIT runs once the attempt is over, successful or not. The desktop never hides the game, so the SDK's
    // game-hidden notice has no callback here.
    static void Init(const std::function<void()>& onInit);
    static void ActivateApp();
    static int activations();
};

} // namespace engine
