#include "platform/services/PlayGames.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"

namespace engine {
namespace {

struct PlayGamesState : WorldService {
    bool initialized = false;
    bool active = false;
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

} // namespace engine
