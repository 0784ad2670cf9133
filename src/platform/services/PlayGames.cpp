#include "platform/services/PlayGames.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandInLogin.h"

#include <chrono>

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

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Answer(std::function<void(bool)> callback, bool success) {
    if (callback) callback(success);
}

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
    const PlayGamesState& state = State();
    const ServiceSettings& settings = ServiceSettings::Current();
    // Stays null when the sign-in may go ahead. A settings word other than "success" or "cancel"
    // is reported as "error".
    const char* refused = nullptr;
    if (!state.active)
        refused = "the service is not active";
    else if (settings.playGamesLogin != "success")
        refused = settings.playGamesLogin == "cancel" ? "cancel" : "error";
    if (refused) {
        Log::Warn("play games: sign-in ended: {}", refused);
        // Queued instead of called here, so a refusal reaches the caller at a drain, just as the
        // answer to a proof request does.
        MainThreadQueue()->Enqueue([callback = std::move(callback)] { Answer(callback, false); });
        return;
    }
    // Copied because the callback runs later, when the settings may have been replaced.
    const std::string playerId = settings.playGamesPlayerId;
    AskStandInProof("playgames", playerId,
                    [playerId, callback = std::move(callback)](std::optional<std::string> proof) mutable {
                        // Without a proof nothing is overwritten: after a failed renewal the
                        // earlier player id stays, and the earlier token stays usable until its
                        // own expiry.
                        if (proof) {
                            PlayGamesState& signedIn = State();
                            signedIn.userId = playerId;
                            signedIn.token = std::move(*proof);
                            // With a proof received at second 1000, expires is 1240: IdToken()
                            // still returns the token at 1239 and nothing at 1240. The player id
                            // is not cleared by expiry.
                            signedIn.expires = Now() + kStandInProofSeconds;
                        }
                        Answer(callback, proof.has_value());
                    });
}

std::string PlayGames::LocalUserId() { return State().userId; }

std::optional<std::string> PlayGames::IdToken() {
    const PlayGamesState& state = State();
    if (state.token.empty() || state.expires <= Now()) return std::nullopt;
    return state.token;
}

} // namespace engine
