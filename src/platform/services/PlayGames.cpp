#include "platform/services/PlayGames.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/LoginSigner.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/LoginToken.h"

namespace engine {
namespace {

struct PlayGamesState : WorldService {
    bool initialized = false;
    bool active = false;
    std::string userId;
    std::string token; // never logged
    int64_t expires = 0;
};

PlayGamesState& State() { return World::Current().Service<PlayGamesState>(); }

} // namespace

void PlayGames::InitializeInstance() { State().initialized = true; }

bool PlayGames::Activate() {
    PlayGamesState& state = State();
    if (!state.initialized) {
        Log::Error("play games: activated before it was initialised");
        return false;
    }
    if (!ServiceSettings::Current().playGamesAvailable) {
        Log::Warn("play games: the service is not available; sign-in will fail");
        return false;
    }
    state.active = true;
    return true;
}

bool PlayGames::IsActive() { return State().active; }

void PlayGames::Authenticate(std::function<void(bool success)> callback) {
    PlayGamesState& state = State();
    const ServiceSettings& settings = ServiceSettings::Current();
    bool success = false;
    if (!state.active) {
        Log::Warn("play games: sign-in while the service is not active");
    } else if (settings.playGamesLogin != "success") {
        Log::Warn("play games: sign-in ended: {}", settings.playGamesLogin);
    } else if (auto token = SignLogin("playgames", settings.playGamesPlayerId)) {
        state.userId = settings.playGamesPlayerId;
        state.token = std::move(*token);
        state.expires = LoginToken::Now() + LoginToken::kLifetimeSeconds;
        success = true;
    }
    if (!callback) return;
    MainThreadQueue()->Enqueue([callback = std::move(callback), success] { callback(success); });
}

std::string PlayGames::LocalUserId() { return State().userId; }

std::optional<std::string> PlayGames::IdToken() {
    const PlayGamesState& state = State();
    if (state.token.empty() || state.expires <= LoginToken::Now()) return std::nullopt;
    return state.token;
}

} // namespace engine
