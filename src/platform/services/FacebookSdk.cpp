#include "platform/services/FacebookSdk.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"

namespace engine {
namespace {

struct FacebookState : WorldService {
    bool initialized = false;
    int activations = 0;
};

FacebookState& State() { return World::Current().Service<FacebookState>(); }

} // namespace

bool FacebookSdk::IsInitialized() { return State().initialized; }

void FacebookSdk::Init(const std::function<void()>& onInit) {
    FacebookState& state = State();
    state.initialized = ServiceSettings::Current().facebookAvailable;
    if (onInit) onInit();
}

void FacebookSdk::ActivateApp() {
    if (!State().initialized) {
        Log::Warn("facebook: app activation before the SDK is initialised ignored");
        return;
    }
    ++State().activations;
}

int FacebookSdk::activations() { return State().activations; }

} // namespace engine
