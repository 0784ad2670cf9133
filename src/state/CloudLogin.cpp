#include "state/CloudLogin.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/PlayGames.h"
#include "state/GameManager.h"
#include "state/SaveScript.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

// A token this close to its end is renewed before a request rather than sent to be refused.
constexpr int64_t kRenewBeforeSeconds = 60;

struct Account {
    std::string provider;
    std::string userID;
    bool operator==(const Account&) const = default;
};

struct Session {
    Account account;
    std::string token; // never logged
    std::string refresh;
    int64_t expires = 0; // seconds since the epoch
};

// One login per world: a new world (a test's) starts logged out of the server.
struct SessionHolder : engine::WorldService {
    std::optional<Session> session;
};

std::optional<Session>& Held() { return engine::World::Current().Service<SessionHolder>().session; }

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<Account> CurrentAccount() {
    if (!GameManager::userID || GameManager::userID->empty()) return std::nullopt;
    if (GameManager::_typeLogin == 0) return Account{"facebook", *GameManager::userID};
    if (GameManager::_typeLogin == 1) return Account{"playgames", *GameManager::userID};
    return std::nullopt;
}

// The provider's proof of its login of ACCOUNT, while it holds one.
std::optional<std::string> ProviderProof(const Account& account) {
    if (account.provider == "facebook") {
        const auto token = engine::FacebookSdk::CurrentAccessToken();
        if (token && token->userId == account.userID) return token->tokenString;
    } else if (engine::PlayGames::LocalUserId() == account.userID) {
        return engine::PlayGames::IdToken();
    }
    return std::nullopt;
}

// A refusal of the login itself (a proof or refresh token the server does not take) rather than a failure of the
// server or of the way to it.
bool Refused(const engine::WebResult& answer) { return answer.status == 401 || answer.status == 403; }

// Keeps the server's answer to a login of ACCOUNT as the session; false, logged, when it is not one.
bool Keep(const engine::WebResult& answer, const Account& account) {
    const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    const auto text = [&](const char* key) { return json.contains(key) && json[key].is_string(); };
    if (!json.is_object() || !text("userID") || !text("token") || !text("refresh") || !json.contains("expires") ||
        !json["expires"].is_number_integer()) {
        engine::Log::Error("cloud: the server's answer to a login is not one");
        return false;
    }
    if (json["userID"].get<std::string>() != account.userID) {
        engine::Log::Error("cloud: the server logged in another account than the one asked for");
        return false;
    }
    Held() = Session{account, json["token"].get<std::string>(), json["refresh"].get<std::string>(),
                     Now() + json["expires"].get<int64_t>()};
    return true;
}

} // namespace

bool CloudLogin::Holds() {
    const auto account = CurrentAccount();
    const std::optional<Session>& session = Held();
    return account && session && session->account == *account && session->expires > Now() + kRenewBeforeSeconds;
}

engine::Routine CloudLogin::ServerToken(std::shared_ptr<Outcome> out) {
    *out = {};
    const std::optional<Account> account = CurrentAccount();
    if (!account) co_return;
    if (Holds()) {
        out->token = Held()->token;
        co_return;
    }
    if (Held() && Held()->account == *account && !Held()->refresh.empty()) {
        const std::string refresh = Held()->refresh;
        const engine::WebResult answer = co_await SaveScript::Refresh(refresh);
        if (CurrentAccount() != account) co_return;
        if (!answer.failed && Keep(answer, *account)) {
            out->token = Held()->token;
            co_return;
        }
        if (answer.failed && !Refused(answer)) {
            out->requestFailed = true;
            out->error = answer.error;
            co_return;
        }
        engine::Log::Warn("cloud: the server refused the refresh token; the provider's login is asked for");
        Held().reset();
    }
    const std::optional<std::string> proof = ProviderProof(*account);
    if (!proof) co_return;
    const engine::WebResult answer = co_await SaveScript::Login(account->provider, *proof);
    if (CurrentAccount() != account) co_return;
    if (answer.failed) {
        if (Refused(answer)) {
            engine::Log::Warn("cloud: the server refused the {} login: {}", account->provider, answer.error);
        } else {
            out->requestFailed = true;
            out->error = answer.error;
        }
        co_return;
    }
    if (Keep(answer, *account)) out->token = Held()->token;
}
