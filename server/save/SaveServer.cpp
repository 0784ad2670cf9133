#include "SaveServer.h"

#include "LoginToken.h"
#include "SaveRules.h"
#include "StandInProvider.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace save_server {
namespace {

// The same text goes to the log and to the client, so WHY must never contain a token or key.
HttpAnswer Refuse(int status, const std::string& why) {
    engine::Log::Warn("save server: refused ({}): {}", status, why);
    return {status, why};
}

// The path of a target and its query, without the "?".
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
    const size_t question = target.find('?');
    if (question == std::string::npos) return {target, {}};
    return {target.substr(0, question), target.substr(question + 1)};
}

bool IsForm(const HttpRequest& request) {
    // Matching only the start lets a parameter such as "; charset=utf-8" follow the type.
    return request.Header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
}

} // namespace

SaveServer::SaveServer(SaveStore& store, Options options) : store_(store), options_(std::move(options)) {}

// The service's handler holds a bare pointer to this object, so handlers under way must finish
// before any member is destroyed.
SaveServer::~SaveServer() { Stop(); }

int SaveServer::Start(int port) {
    // Replaces whatever body cap the options carried, so the transport and the save rules agree.
    options_.limits.maxBodyBytes = kMaxBodyBytes;
    service_ =
        std::make_unique<HttpService>([this](const HttpRequest& request) { return Serve(request); }, options_.limits);
    std::string why;
    // TLS needs both texts and must be set up before the service starts listening.
    if (!options_.certPem.empty() && !options_.keyPem.empty() &&
        !service_->UseTls(options_.certPem, options_.keyPem, why)) {
        engine::Log::Error("save server: {}", why);
        service_.reset();
        return 0;
    }
    const int bound = service_->Start("127.0.0.1", port, why);
    if (bound == 0) {
        engine::Log::Error("save server: {}", why);
        service_.reset();
    }
    return bound;
}

void SaveServer::Stop() {
    // There is no service when Start was never called or failed, so Stop has nothing to do then.
    if (service_) service_->Stop();
}

HttpAnswer SaveServer::Serve(const HttpRequest& request) {
    std::chrono::milliseconds delay{0};
    if (hook_) {
        if (const std::optional<ScriptedAnswer> scripted = hook_(request)) {
            delay = scripted->delay;
            // A script that sets only a delay falls through, and the real answer goes out late.
            // One with a status or body replaces the answer: a lone status of 503 gets an empty
            // body, a lone body gets status 200.
            if (scripted->status || scripted->body)
                return {scripted->status.value_or(200), scripted->body.value_or(""), "text/plain; charset=utf-8",
                        delay};
        }
    }
    // Routing looks at the path alone; Read splits the target again to get at the query.
    const auto [path, query] = SplitTarget(request.target);
    HttpAnswer answer;
    if (path == kScriptPath && request.method == "GET")
        answer = Read(request);
    else if (path == kScriptPath && request.method == "POST")
        answer = Upload(request);
    else if (path == kLoginPath && request.method == "POST")
        answer = Login(request);
    else if (path == kStandInPath && request.method == "POST")
        answer = StandInProof(request);
    else if (path == kArenaPath && request.method == "GET")
        answer = {200, options_.arenaConfig};
    else if (path == kScriptPath || path == kLoginPath || path == kStandInPath || path == kArenaPath)
        answer = Refuse(405, "not a method of " + path);
    else
        answer = {404, "no such script"};
    // Set last because each branch above assigns a whole new answer.
    answer.delay = delay;
    return answer;
}

// An empty result means the request may go on; otherwise it holds the answer to send. USERID is
// the account the request names, so a valid token opens that account only if it was issued for it.
std::optional<HttpAnswer> SaveServer::Unauthorized(const HttpRequest& request, const std::string& userID) {
    static constexpr std::string_view kBearer = "Bearer ";
    const std::string header = request.Header("Authorization");
    // Header returns just the first value, so a second Authorization header would go unnoticed
    // without the count.
    if (request.HeaderCount("Authorization") != 1 || header.rfind(kBearer, 0) != 0)
        return Refuse(401, "no login token");
    std::string why;
    const auto claims =
        LoginToken::Verify(header.substr(kBearer.size()), TokenKind::Access, options_.secret, LoginToken::Now(), why);
    if (!claims) return Refuse(401, "login token refused: " + why);
    if (claims->userId != userID) return Refuse(401, "the login token is for another account");
    return std::nullopt;
}

HttpAnswer SaveServer::Read(const HttpRequest& request) {
    const auto query = ParseForm(SplitTarget(request.target).second);
    // GetUserData only has to be present; its value is not read.
    if (!query || !query->contains("GetUserData") || !query->contains("userID"))
        return Refuse(400, "not a read of the save script");
    const std::string& userID = query->at("userID");
    if (!ValidUserId(userID)) return Refuse(400, "not an account id");
    // Comes before the lookup, so a caller without the right token cannot learn whether the
    // account has a record.
    if (auto refused = Unauthorized(request, userID)) return *refused;
    std::optional<SaveRecord> record;
    // False means the store itself failed; an account without a record is a success with an empty
    // RECORD, answered below with a plain "0" and status 200.
    if (!store_.Find(userID, record)) return Refuse(500, "the store failed");
    if (!record) return {200, "0"};
    // userData goes out as a JSON string holding JSON text, so the client has to parse it a second
    // time: {"a":1} travels as "{\"a\":1}".
    const nlohmann::json json{{"userID", record->userID},
                              {"userName", record->userName},
                              {"userData", record->userData},
                              {"version", record->version},
                              {"isBlock", record->isBlock}};
    return {200, json.dump(), "application/json"};
}

HttpAnswer SaveServer::Upload(const HttpRequest& request) {
    if (!IsForm(request)) return Refuse(415, "not a form");
    const auto form = ParseForm(request.body);
    if (!form) return Refuse(400, "the form is unreadable");
    // Only presence is tested here. Empty values get this far and are judged below, where an empty
    // userName passes but an empty userID or userData does not.
    for (const char* name : {"SetUserData", "userID", "userName", "userData", "version"})
        if (!form->contains(name)) return Refuse(400, std::string("the form has no ") + name);
    SaveRecord record{form->at("userID"), form->at("userName"), form->at("userData"), form->at("version")};
    if (!ValidUserId(record.userID)) return Refuse(400, "not an account id");
    if (auto refused = Unauthorized(request, record.userID)) return *refused;
    if (!ValidText(record.userName, kMaxNameBytes) || !ValidText(record.version, kMaxVersionBytes))
        return Refuse(400, "the name or version is not acceptable text");
    // The text is stored just as it was received; nothing inside the object is examined.
    if (!IsJsonObject(record.userData)) return Refuse(400, "userData is not a JSON object");
    if (!store_.Put(record)) return Refuse(500, "the store failed");
    return {200, "1"};
}

// The pointer stays owned by the options and must not be deleted. If two providers share a name,
// the first one is used.
LoginProvider* SaveServer::Provider(const std::string& name) const {
    for (const auto& provider : options_.providers)
        if (provider->Name() == name) return provider.get();
    return nullptr;
}

HttpAnswer SaveServer::Login(const HttpRequest& request) {
    if (!IsForm(request)) return Refuse(415, "not a form");
    const auto form = ParseForm(request.body);
    if (!form) return Refuse(400, "the form is unreadable");
    std::string why;
    std::optional<LoginClaims> login;
    // A form with a refresh token never reaches a provider, even if it also carries a proof.
    if (form->contains("refresh")) {
        login = LoginToken::Verify(form->at("refresh"), TokenKind::Refresh, options_.secret, LoginToken::Now(), why);
        if (!login) return Refuse(401, "refresh token refused: " + why);
    } else {
        if (!form->contains("provider") || !form->contains("proof"))
            return Refuse(400, "the form has no provider and proof");
        LoginProvider* provider = Provider(form->at("provider"));
        if (!provider) return Refuse(400, "no such login provider");
        const std::optional<std::string> account = provider->Check(form->at("proof"), why);
        if (!account) return Refuse(401, "the provider does not vouch for the login: " + why);
        // Read and Upload refuse ids outside this form, so tokens for such an account could never
        // be used.
        if (!ValidUserId(*account)) return Refuse(401, "the provider's account id is not one the store keeps");
        // Expiry and kind keep their defaults, since only the provider and account are used from
        // here on.
        login = LoginClaims{provider->Name(), *account};
    }
    // One reading serves both tokens: at 1,000,000 the access token ends at 1,003,600 and the
    // refresh token at 3,592,000. A refresh also yields a new refresh token, so the 30 days start
    // again.
    const int64_t now = LoginToken::Now();
    const std::string access = LoginToken::Sign(
        {login->provider, login->userId, now + LoginToken::kAccessSeconds, TokenKind::Access}, options_.secret);
    const std::string refresh = LoginToken::Sign(
        {login->provider, login->userId, now + LoginToken::kRefreshSeconds, TokenKind::Refresh}, options_.secret);
    engine::Log::Info("save server: a {} login of {}", login->provider, login->userId);
    // "expires" here is a lifetime in seconds, unlike the "exp" inside a token, which is a point
    // in time.
    const nlohmann::json answer{
        {"userID", login->userId}, {"token", access}, {"refresh", refresh}, {"expires", LoginToken::kAccessSeconds}};
    return {200, answer.dump(), "application/json"};
}

HttpAnswer SaveServer::StandInProof(const HttpRequest& request) {
    // Tested before anything else, because a proof issued here can be exchanged for a login.
    if (!request.fromLoopback) return Refuse(403, "the stand-in answers this machine only");
    if (!IsForm(request)) return Refuse(415, "not a form");
    const auto form = ParseForm(request.body);
    if (!form || !form->contains("provider") || !form->contains("userID"))
        return Refuse(400, "the form has no provider and userID");
    auto* standIn = dynamic_cast<StandInProvider*>(Provider(form->at("provider")));
    if (!standIn) return Refuse(404, "no stand-in for that provider");
    std::string why;
    const std::optional<std::string> proof = standIn->Issue(form->at("userID"), why);
    if (!proof) return Refuse(403, why);
    return {200, *proof};
}

} // namespace save_server
