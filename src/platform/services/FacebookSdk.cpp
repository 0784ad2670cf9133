#include "platform/services/FacebookSdk.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandInLogin.h"

#include <chrono>

namespace engine {
namespace {

struct FacebookState : WorldService {
    bool initialized = false;
    int activations = 0;
    std::optional<FacebookSdk::AccessToken> token;
    std::vector<std::string> requested;
};

FacebookState& State() { return World::Current().Service<FacebookState>(); }

// Whole seconds on the system clock, the unit that expirationTime is kept in.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A cancel carries no error text, so it reaches the callback without a warning in the log.
void Answer(std::function<void(const FacebookSdk::LoginResult&)> callback, FacebookSdk::LoginResult result) {
    if (!result.error.empty()) Log::Warn("facebook: login: {}", result.error);
    if (callback) callback(result);
}

} // namespace

bool FacebookSdk::IsInitialized() { return State().initialized; }

void FacebookSdk::Init(const std::function<void()>& onInit) {
    FacebookState& state = State();
    // Each call sets the flag afresh, so a later Init with the service unavailable turns the SDK
    // off again. The callback runs before Init returns and has to ask IsInitialized() for the
    // outcome.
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
    // Stored before the outcome is known, so a cancelled or failed login leaves its permissions
    // here too.
    State().requested = permissions;
    EndLogin(permissions, std::move(callback));
}

void FacebookSdk::RefreshCurrentAccessToken(std::function<void(const LoginResult&)> callback) {
    const FacebookState& state = State();
    // Expiry is not checked: an old token still supplies its permissions. Without one, those of
    // the last login request are used, which may be an empty list.
    EndLogin(state.token ? state.token->permissions : state.requested, std::move(callback));
}

void FacebookSdk::EndLogin(std::vector<std::string> permissions, std::function<void(const LoginResult&)> callback) {
    FacebookState& state = State();
    const ServiceSettings& settings = ServiceSettings::Current();
    LoginResult result;
    // A missing initialisation outranks the configured outcome. A setting other than "success" or
    // "cancel" counts as an error, misspellings included.
    if (!state.initialized)
        result.error = "the SDK is not initialised";
    else if (settings.facebookLogin == "cancel")
        result.cancelled = true;
    else if (settings.facebookLogin != "success")
        result.error = "the login failed";
    if (result.cancelled || !result.error.empty()) {
        // Queued rather than called here, so the callback does not run inside the login call and
        // callers meet one order of events whether the login fails or succeeds.
        MainThreadQueue()->Enqueue([callback = std::move(callback), result] { Answer(callback, result); });
        return;
    }
    const std::string userId = settings.facebookUserId;
    // The lambda owns copies of what it needs, since the caller's arguments are gone by the time
    // it runs, and it is mutable so that the proof and permissions can be moved into the token.
    // The lifetime counts from the arrival of the proof. Without a proof, a token held from before
    // stays as it is.
    AskStandInProof("facebook", userId,
                    [userId, permissions = std::move(permissions),
                     callback = std::move(callback)](std::optional<std::string> proof) mutable {
                        LoginResult result;
                        if (proof)
                            State().token = AccessToken{userId, std::move(*proof), std::move(permissions),
                                                        Now() + kStandInProofSeconds};
                        else
                            result.error = "no access token";
                        Answer(callback, result);
                    });
}

bool FacebookSdk::IsLoggedIn() {
    const auto& token = State().token;
    // The comparison is strict: a token is out from the very second of its expiration time.
    return token && token->expirationTime > Now();
}

std::optional<FacebookSdk::AccessToken> FacebookSdk::CurrentAccessToken() {
    // An expired token stays in the state but is not handed out.
    if (!IsLoggedIn()) return std::nullopt;
    return State().token;
}

std::vector<std::string> FacebookSdk::requestedPermissions() { return State().requested; }

} // namespace engine
