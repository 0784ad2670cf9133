#pragma once
// The game's save script over HTTP (or HTTPS with a certificate): GET "<script>?GetUserData&&userID=<id>"
// answers "0" for an id without a record, else the record as JSON; a form POST with "SetUserData" stores the
// record and answers "1" once it is committed. Every request of the script carries an access token of the server
// for its id ("Authorization: Bearer"); anything else is refused with a 4xx status before the store is touched.
//
// The tokens come from the login script: a form POST of "provider" and the provider's "proof" of a login answers
// {"userID", "token", "refresh", "expires"} once the provider vouches for the proof; a POST of "refresh" alone
// answers a new pair for the same account. The server alone holds the key they are signed with.
//
// A stand-in provider hands out its proofs at "<stand-in>" (a form POST of "provider" and "userID"), to callers on
// the loopback host only. GET "<arena>" answers the arena configuration, "<version>:<1 open, 0 closed>", to anyone.
#include "HttpService.h"
#include "LoginProvider.h"
#include "SaveStore.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace save_server {

// What a hook makes of a request: a wait, then either a scripted answer or, without status and body, the
// real one.
struct ScriptedAnswer {
    std::chrono::milliseconds delay{0};
    std::optional<int> status;
    std::optional<std::string> body;
};

class SaveServer {
  public:
    static constexpr const char* kScriptPath = "/KorvathZorbin2/SaveUserData.php";
    static constexpr const char* kLoginPath = "/KorvathZorbin2/Login.php";
    static constexpr const char* kArenaPath = "/KorvathZorbin2/ArenaConfig.php";
    static constexpr const char* kStandInPath = "/stand-in/LoginProof.php";

    struct Options {
        std::string secret;          // of the server's tokens
        std::string certPem, keyPem; // both set: HTTPS
        std::string arenaConfig = "1.0:1";
        std::vector<std::shared_ptr<LoginProvider>> providers;
        HttpLimits limits;
    };
    using Hook = std::function<std::optional<ScriptedAnswer>(const HttpRequest&)>;

    SaveServer(SaveStore& store, Options options);
    ~SaveServer();
    SaveServer(const SaveServer&) = delete;
    SaveServer& operator=(const SaveServer&) = delete;

    // Seen by every request before it is served (tests script answers with it); set before Start.
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    // Serves on 127.0.0.1:PORT, 0 for a free port; the port, or 0 (logged) when it cannot.
    int Start(int port);
    // Stops serving and waits for the requests under way; scripted waits end unanswered.
    void Stop();

  private:
    HttpAnswer Serve(const HttpRequest& request);
    HttpAnswer Read(const HttpRequest& request);
    HttpAnswer Upload(const HttpRequest& request);
    HttpAnswer Login(const HttpRequest& request);
    HttpAnswer StandInProof(const HttpRequest& request);
    // None when the request's access token is for USERID; otherwise the refusal.
    std::optional<HttpAnswer> Unauthorized(const HttpRequest& request, const std::string& userID);
    LoginProvider* Provider(const std::string& name) const;

    SaveStore& store_;
    Options options_;
    Hook hook_;
    std::unique_ptr<HttpService> service_;
};

} // namespace save_server
