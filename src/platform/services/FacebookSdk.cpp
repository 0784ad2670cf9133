#include "platform/services/FacebookSdk.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/LoginSigner.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/LoginToken.h"

namespace engine {
namespace {

struct FacebookState : WorldService {
    bool initialized = false;
    int activations = 0;
    std::optional<FacebookSdk::AccessToken> token;
    std::vector<std::string> requested;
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

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const LoginResult&)> callback) {
    State().requested = permissions;
    EndLogin(permissions, std::move(callback));
}

void FacebookSdk::RefreshCurrentAccessToken(std::function<void(const LoginResult&)> callback) {
    const FacebookState& state = State();
    EndLogin(state.token ? state.token->permissions : state.requested, std::move(callback));
}

void FacebookSdk::EndLogin(std::vector<std::string> permissions, std::function<void(const LoginResult&)> callback) {
    FacebookState& state = State();
    const ServiceSettings& settings = ServiceSettings::Current();
    LoginResult result;
    if (!state.initialized) {
        result.error = "the SDK is not initialised";
    } else if (settings.facebookLogin == "cancel") {
        result.cancelled = true;
    } else if (settings.facebookLogin != "success") {
        result.error = "the login failed";
    } else if (auto signed_ = SignLogin("facebook", settings.facebookUserId)) {
        state.token = AccessToken{settings.facebookUserId, std::move(*signed_), std::move(permissions),
                                  LoginToken::Now() + LoginToken::kLifetimeSeconds};
    } else {
        result.error = "no access token";
    }
    if (!result.error.empty()) Log::Warn("facebook: login: {}", result.error);
    if (!callback) return;
    MainThreadQueue()->Enqueue([callback = std::move(callback), result] { callback(result); });
}

bool FacebookSdk::IsLoggedIn() {
    const auto& token = State().token;
    return token && token->expirationTime > LoginToken::Now();
}

std::optional<FacebookSdk::AccessToken> FacebookSdk::CurrentAccessToken() {
    if (!IsLoggedIn()) return std::nullopt;
    return State().token;
}

std::vector<std::string> FacebookSdk::requestedPermissions() { return State().requested; }

} // namespace engine
