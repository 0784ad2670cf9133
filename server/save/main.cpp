// korvath-save-server --port N --db FILE --secret-file FILE [--cert FILE --key FILE] [--arena VERSION:OPEN]
//                     [--stand-in PROVIDER:ACCOUNT]... [--connections-per-address N]
// Serves the game's save script, its logins and the arena configuration (by default "1.0:1": version 1.0, open)
// on 127.0.0.1 until SIGINT or SIGTERM. The secret file is the server's own key of its login tokens, made on
// first use. Each --stand-in lets the stand-in provider of that name (facebook, playgames) log in that account.
// Port 0 picks a free port; the port served is printed on the first line of the output.
#include "LoginToken.h"
#include "SaveServer.h"
#include "SqliteSaveStore.h"
#include "StandInProvider.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxPemBytes = 1u << 20;

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "korvath-save-server: %s\nusage: korvath-save-server --port N --db FILE --secret-file FILE "
                 "[--cert FILE --key FILE] [--arena VERSION:OPEN] [--stand-in PROVIDER:ACCOUNT]... "
                 "[--connections-per-address N]\n",
                 why.c_str());
    return 2;
}

// A whole number in [LOW, HIGH], or none.
std::optional<int> Number(const std::string& text, int low, int high) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A certificate or key file's text, when it is a regular file of a sane size.
std::optional<std::string> ReadPem(const std::string& option, const std::string& path, std::string& why) {
    const engine::DataFile file = engine::DataFile::Read(path, kMaxPemBytes);
    if (file.status == engine::DataFile::Status::Read) return file.text;
    why = option + " " + path + " cannot be read: " + file.error;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    std::map<std::string, std::set<std::string>> standIns;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--port" && name != "--db" && name != "--secret-file" && name != "--cert" && name != "--key" &&
            name != "--arena" && name != "--stand-in" && name != "--connections-per-address")
            return Usage("unknown option " + name);
        if (i + 1 >= argc) return Usage(name + " needs a value");
        const std::string value = argv[i + 1];
        if (name == "--stand-in") {
            const size_t colon = value.find(':');
            const std::string provider = value.substr(0, colon);
            if (colon == std::string::npos || (provider != "facebook" && provider != "playgames") ||
                colon + 1 == value.size())
                return Usage("--stand-in takes facebook:ACCOUNT or playgames:ACCOUNT");
            standIns[provider].insert(value.substr(colon + 1));
            continue;
        }
        options[name] = value;
    }
    for (const char* required : {"--port", "--db", "--secret-file"})
        if (!options.contains(required)) return Usage(std::string(required) + " is required");
    if (options.contains("--cert") != options.contains("--key")) return Usage("--cert and --key go together");
    const std::optional<int> port = Number(options["--port"], 0, 65535);
    if (!port) return Usage("--port must be 0 to 65535");

    save_server::SaveServer::Options serving;
    if (options.contains("--connections-per-address")) {
        const auto cap = Number(options["--connections-per-address"], 1, 100000);
        if (!cap) return Usage("--connections-per-address must be 1 to 100000");
        serving.limits.connectionsPerAddress = *cap;
    }
    std::string why;
    const auto secret = save_server::LoginToken::LoadSecret(options["--secret-file"], why);
    if (!secret) return Usage(why);
    serving.secret = *secret;
    if (options.contains("--cert")) {
        const auto cert = ReadPem("--cert", options["--cert"], why);
        const auto key = cert ? ReadPem("--key", options["--key"], why) : std::nullopt;
        if (!key) return Usage(why);
        serving.certPem = *cert;
        serving.keyPem = *key;
    }
    if (options.contains("--arena")) serving.arenaConfig = options["--arena"];
    // Copied, not moved: the start-up line below counts them.
    for (const auto& [provider, accounts] : standIns)
        serving.providers.push_back(std::make_shared<save_server::StandInProvider>(provider, accounts));
    auto store = save_server::SqliteSaveStore::Open(options["--db"], why);
    if (!store) return Usage(why);

    // The signals are taken by this thread alone: blocked before the server's threads start, awaited below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const bool secure = !serving.certPem.empty();
    save_server::SaveServer server(*store, std::move(serving));
    const int bound = server.Start(*port);
    if (bound == 0) return 1;
    std::printf("%d\n", bound);
    std::fflush(stdout);
    engine::Log::Info("save server: serving {}://127.0.0.1:{}{}", secure ? "https" : "http", bound,
                      save_server::SaveServer::kScriptPath);
    for (const auto& [provider, accounts] : standIns)
        engine::Log::Info("save server: the stand-in {} provider logs in {} account(s)", provider, accounts.size());
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
