#pragma once
// The game's save script over HTTP (or HTTPS with a certificate): GET "<script>?GetUserData&&userID=<id>"
// answers "0" for an id without a record, else the record as JSON; a form POST with "SetUserData" stores the
// record and answers "1" once it is committed. Every request carries a login token for its id
// ("Authorization: Bearer"); anything else is refused with a 4xx status before the store is touched.
// GET "<arena>" answers the arena configuration, "<version>:<1 open, 0 closed>", to anyone.
#include "SaveStore.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
    static constexpr const char* kArenaPath = "/KorvathZorbin2/ArenaConfig.php";

    struct Options {
        std::string secret;            // of the login tokens
        std::string certFile, keyFile; // both set: HTTPS
        std::string arenaConfig = "1.0:1";
    };
    using Hook = std::function<std::optional<ScriptedAnswer>(const httplib::Request&)>;

    SaveServer(SaveStore& store, Options options);
    ~SaveServer();
    SaveServer(const SaveServer&) = delete;
    SaveServer& operator=(const SaveServer&) = delete;

    // Seen by every request before it is served (tests script answers with it); set before Start.
    void SetHook(Hook hook) { hook_ = std::move(hook); }
    // Serves on 127.0.0.1:PORT, 0 for a free port; the port, or 0 (logged) when it cannot.
    int Start(int port);
    // Ends the waits of scripted delays, stops serving and waits for the requests under way.
    void Stop();

  private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    void Read(const httplib::Request& request, httplib::Response& response);
    void Upload(const httplib::Request& request, httplib::Response& response);
    bool Authorized(const httplib::Request& request, const std::string& userID, httplib::Response& response);
    // Waits DELAY or until Stop; false once stopping.
    bool Pause(std::chrono::milliseconds delay);

    SaveStore& store_;
    Options options_;
    Hook hook_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

} // namespace save_server
