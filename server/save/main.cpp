// korvath-save-server --port N --db FILE --secret-file FILE [--cert FILE --key FILE] [--arena VERSION:OPEN]
// Serves the game's save script and the arena configuration (by default "1.0:1": version 1.0, open) on
// 127.0.0.1 until SIGINT or SIGTERM. Port 0 picks a free port; the port served is printed on the first line
// of the output.
#include "SaveServer.h"
#include "SqliteSaveStore.h"
#include "platform/core/Log.h"
#include "platform/web/LoginToken.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <string>

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "korvath-save-server: %s\nusage: korvath-save-server --port N --db FILE --secret-file FILE "
                 "[--cert FILE --key FILE] [--arena VERSION:OPEN]\n",
                 why.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--port" && name != "--db" && name != "--secret-file" && name != "--cert" && name != "--key" &&
            name != "--arena")
            return Usage("unknown option " + name);
        if (i + 1 >= argc) return Usage(name + " needs a value");
        options[name] = argv[i + 1];
    }
    for (const char* required : {"--port", "--db", "--secret-file"})
        if (!options.contains(required)) return Usage(std::string(required) + " is required");
    if (options.contains("--cert") != options.contains("--key")) return Usage("--cert and --key go together");
    int port = -1;
    try {
        size_t used = 0;
        port = std::stoi(options["--port"], &used);
        if (used != options["--port"].size()) port = -1;
    } catch (const std::exception&) {
    }
    if (port < 0 || port > 65535) return Usage("--port must be 0 to 65535");

    std::string why;
    const auto secret = engine::LoginToken::LoadSecret(options["--secret-file"], why);
    if (!secret) return Usage(why);
    auto store = save_server::SqliteSaveStore::Open(options["--db"], why);
    if (!store) return Usage(why);

    // The signals are taken by this thread alone: blocked before the server's threads start, awaited below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    save_server::SaveServer::Options serving{*secret, options["--cert"], options["--key"]};
    if (options.contains("--arena")) serving.arenaConfig = options["--arena"];
    save_server::SaveServer server(*store, serving);
    const int bound = server.Start(port);
    if (bound == 0) return 1;
    std::printf("%d\n", bound);
    std::fflush(stdout);
    engine::Log::Info("save server: serving {}://127.0.0.1:{}{}", options.contains("--cert") ? "https" : "http", bound,
                      save_server::SaveServer::kScriptPath);
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
