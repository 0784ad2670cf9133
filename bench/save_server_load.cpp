// The save server under a crowd: N clients, each on one kept-alive connection as the game's web client keeps it,
// upload a progress record of the real size and read it back, over and over, for S seconds; optionally beside M
// slow sockets (from 127.0.0.2) that each send a header line every 3 s and never finish their request. Prints one
// table row: requests, failures, and the latency of a request (p50, p99, max) in milliseconds.
//
//   save_server_load [--clients N] [--seconds S] [--slow M] [--memory] [--server-cpus 8-14] [--client-cpus 0-7]
//                    [--threads N]
//
// The CPU lists (as taskset writes them) put the server's threads and the clients' on CPUs of their own, so that
// the clients' work does not stand in the server's queue on a shared machine.
//
// The records go to a SQLite file in the working directory (as the server keeps them: full sync), or with
// --memory to the in-memory store, so the figures are the server's own and not the disk's.
#include "LoginToken.h"
#include "MemorySaveStore.h"
#include "SaveServer.h"
#include "SqliteSaveStore.h"
#include "platform/core/Log.h"
#include "state/DataUser.h"
#include "state/GameManager.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int clients = 64;
    int seconds = 10;
    int slow = 0;
    int threads = 0; // the server's threads; 0: its default
    bool memory = false;
    std::optional<cpu_set_t> serverCpus;
    std::optional<cpu_set_t> clientCpus;
};

// "0-3,8,10-11" as a CPU set; none when the list is not one.
std::optional<cpu_set_t> ParseCpus(const std::string& list) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        int first = -1, last = -1;
        char dash = 0;
        std::istringstream range(item);
        range >> first;
        if (range >> dash)
            range >> last;
        else
            last = first;
        if (!range.eof() || (dash && dash != '-') || first < 0 || last < first || last >= CPU_SETSIZE) return {};
        for (int cpu = first; cpu <= last; ++cpu)
            CPU_SET(cpu, &set);
    }
    if (CPU_COUNT(&set) == 0) return {};
    return set;
}

// The threads this thread starts from now on run on CPUS (they inherit its set).
void RunOn(const std::optional<cpu_set_t>& cpus) {
    if (cpus && sched_setaffinity(0, sizeof *cpus, &*cpus) != 0) std::perror("save_server_load: sched_setaffinity");
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--memory") {
            options.memory = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        if (name == "--server-cpus" || name == "--client-cpus") {
            auto& cpus = name == "--server-cpus" ? options.serverCpus : options.clientCpus;
            cpus = ParseCpus(argv[++i]);
            if (!cpus) return false;
            continue;
        }
        const int value = std::atoi(argv[++i]);
        if (name == "--clients" && value > 0)
            options.clients = value;
        else if (name == "--seconds" && value > 0)
            options.seconds = value;
        else if (name == "--slow" && value >= 0)
            options.slow = value;
        else if (name == "--threads" && value > 0)
            options.threads = value;
        else
            return false;
    }
    return true;
}

// A progress record of a player well into the game: every array at its length, numbers of several digits.
std::string RealRecord() {
    DataUser data = DataUser::FromGameState();
    data.totalCoin = 1234567;
    data.totalGem = 4321;
    data.countEnemy = 987654;
    data.levelPlayer = 87;
    for (auto* levels : {&data.levelWeapon, &data.levelGun, &data.levelSkin, &data.levelTalentWp, &data.levelTalentGun,
                         &data.levelTalentDef, &data.levelZodiac})
        std::fill(levels->begin(), levels->end(), 5);
    std::fill(data.progressMission.begin(), data.progressMission.end(), 123456);
    std::fill(data.progressMissionDaily.begin(), data.progressMissionDaily.end(), 12345);
    std::fill(data.bonusStage.begin(), data.bonusStage.end(), 1);
    return data.ToJsonText();
}

// Keeps a request open for ever: a header line every 3 s, never the blank line that ends the headers. The slow
// sockets come from another loopback address than the clients, as a crowd of them would come from elsewhere: the
// server caps the connections of one address.
void Linger(int port, const std::atomic<bool>& done) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string start = std::string("GET ") + save_server::SaveServer::kScriptPath + " HTTP/1.1\r\n";
        send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        for (int line = 0; !done; ++line) {
            for (int tenth = 0; tenth < 30 && !done; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
            if (send(fd, header.data(), header.size(), MSG_NOSIGNAL) < 0) break;
        }
    }
    close(fd);
}

struct Tally {
    std::mutex mutex;
    std::vector<double> millis;
    long failures = 0;
};

void Client(int port, int index, const std::string& secret, const std::string& form, Clock::time_point until,
            Tally& tally) {
    const std::string userID = "bench" + std::to_string(index);
    const std::string token = save_server::LoginToken::Sign(
        {"facebook", userID, save_server::LoginToken::Now() + 3600, save_server::TokenKind::Access}, secret);
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10, 0);
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    const std::string body = "SetUserData=&userID=" + userID + "&userName=Bench&userData=" + form + "&version=1.0";
    const std::string read = std::string(save_server::SaveServer::kScriptPath) + "?GetUserData&&userID=" + userID;
    std::vector<double> millis;
    long failures = 0;
    while (Clock::now() < until) {
        for (int step = 0; step < 2; ++step) {
            const auto start = Clock::now();
            const httplib::Result result = step == 0 ? client.Post(save_server::SaveServer::kScriptPath, headers, body,
                                                                   "application/x-www-form-urlencoded")
                                                     : client.Get(read, headers);
            millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            const bool good =
                result && result->status == 200 && (step == 1 ? result->body.size() > 1000 : result->body == "1");
            if (!good) ++failures;
        }
    }
    std::lock_guard lock(tally.mutex);
    tally.millis.insert(tally.millis.end(), millis.begin(), millis.end());
    tally.failures += failures;
}

double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[at];
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: save_server_load [--clients N] [--seconds S] [--slow M] [--memory] "
                             "[--server-cpus LIST] [--client-cpus LIST] [--threads N]\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::string secret = "bench-key-0123456789abcdef0123456789abcdef";
    save_server::MemorySaveStore memory;
    std::unique_ptr<save_server::SqliteSaveStore> sqlite;
    if (!options.memory) {
        const auto path = std::filesystem::current_path() / "save_server_bench.sqlite";
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
        std::string why;
        sqlite = save_server::SqliteSaveStore::Open(path.string(), why);
        if (!sqlite) {
            std::fprintf(stderr, "save_server_load: %s\n", why.c_str());
            return 1;
        }
    }
    save_server::SaveStore& store = options.memory ? static_cast<save_server::SaveStore&>(memory) : *sqlite;
    save_server::SaveServer::Options serving;
    serving.secret = secret;
    serving.limits.threads = options.threads;
    save_server::SaveServer server(store, serving);
    RunOn(options.serverCpus);
    const int port = server.Start(0);
    RunOn(options.clientCpus);
    if (port == 0) return 1;

    std::atomic<bool> done{false};
    std::vector<std::thread> lingering;
    for (int i = 0; i < options.slow; ++i)
        lingering.emplace_back(Linger, port, std::cref(done));
    // The slow sockets are all in before the clients start.
    std::this_thread::sleep_for(std::chrono::milliseconds(options.slow > 0 ? 500 : 0));

    const std::string record = RealRecord();
    const std::string form = httplib::detail::encode_query_param(record);
    Tally tally;
    const auto until = Clock::now() + std::chrono::seconds(options.seconds);
    std::vector<std::thread> clients;
    for (int i = 0; i < options.clients; ++i)
        clients.emplace_back(Client, port, i, std::cref(secret), std::cref(form), until, std::ref(tally));
    for (std::thread& t : clients)
        t.join();
    done = true;
    for (std::thread& t : lingering)
        t.join();
    server.Stop();

    std::sort(tally.millis.begin(), tally.millis.end());
    // The upload's body as the game sends it: the record inside the form, escaped.
    const size_t formBytes =
        std::string("SetUserData=&userID=bench0&userName=Bench&userData=&version=1.0").size() + form.size();
    std::printf("| clients | slow sockets | store | record bytes | form bytes | requests | failed | req/s | p50 ms | "
                "p99 ms | max ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::printf("| %d | %d | %s | %zu | %zu | %zu | %ld | %.0f | %.2f | %.2f | %.2f |\n", options.clients, options.slow,
                options.memory ? "memory" : "sqlite", record.size(), formBytes, tally.millis.size(), tally.failures,
                static_cast<double>(tally.millis.size()) / options.seconds, Percentile(tally.millis, 0.5),
                Percentile(tally.millis, 0.99), tally.millis.empty() ? 0 : tally.millis.back());
    return tally.failures == 0 ? 0 : 1;
}
