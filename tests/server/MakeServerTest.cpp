// `make server` as the README gives it: it builds the save server into a fresh folder and runs it, the stand-in
// provider logs the game's default account in (and its start-up line counts it), a record goes up and comes back,
// and a SIGTERM stops it all.
#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A free port below the range the system hands out to outgoing connections, so that none of the other tests'
// connections takes it between this check and the server's bind (the build of make comes in between).
int FreePort() {
    std::mt19937 pick(std::random_device{}());
    for (;;) {
        const int port = std::uniform_int_distribution<int>(20000, 32000)(pick);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (free) return port;
    }
}

// Ends the group of make and its server however the test ends.
struct Group {
    pid_t leader = -1;
    ~Group() {
        if (leader <= 0) return;
        kill(-leader, SIGKILL);
        waitpid(leader, nullptr, 0);
    }
};

std::string Field(const httplib::Result& result, const char* key) {
    if (!result || result->status != 200) return {};
    const auto json = nlohmann::json::parse(result->body, nullptr, false);
    return json.is_object() && json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
}

TEST(MakeServer, BuildsRunsServesAndStops) {
    testing_support::TempDir dir;
    const int port = FreePort();
    std::vector<std::string> args{"make",
                                  "-C",
                                  testing_support::SourceDir(),
                                  "server",
                                  "SERVER_DIR=" + dir.str() + "/save-server",
                                  "SAVE_PORT=" + std::to_string(port),
                                  "JOBS=4"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP); // make and the server it starts, one group
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir.str() + "/make.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    Group group;
    pid_t& make = group.leader;
    ASSERT_EQ(posix_spawnp(&make, "make", &actions, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(5, 0);
    // The build comes first: wait for the server to answer, or for make to give up.
    bool up = false;
    int status = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
         !up && std::chrono::steady_clock::now() < until;) {
        if (waitpid(make, &status, WNOHANG) == make) {
            make = -1;
            break;
        }
        const auto arena = client.Get("/KorvathZorbin2/ArenaConfig.php?ArenaConfigAndroid=0");
        up = arena && arena->status == 200 && arena->body == "1.0:1";
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (!up) {
        std::ifstream log(dir.str() + "/make.log");
        FAIL() << "make server did not serve:\n" << std::string{std::istreambuf_iterator<char>(log), {}};
    }

    const std::string id = "100000000000001";
    const auto proof =
        client.Post("/stand-in/LoginProof.php", "provider=facebook&userID=" + id, "application/x-www-form-urlencoded");
    ASSERT_TRUE(proof);
    ASSERT_EQ(proof->status, 200);
    const auto login = client.Post("/KorvathZorbin2/Login.php", "provider=facebook&proof=" + proof->body,
                                   "application/x-www-form-urlencoded");
    EXPECT_EQ(Field(login, "userID"), id);
    const httplib::Headers bearer{{"Authorization", "Bearer " + Field(login, "token")}};
    const auto stored =
        client.Post("/KorvathZorbin2/SaveUserData.php", bearer,
                    "SetUserData=&userID=" + id + "&userName=Maker&userData=%7B%22rate%22%3A1%7D&version=1.0",
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "1");
    const auto read = client.Get("/KorvathZorbin2/SaveUserData.php?GetUserData&&userID=" + id, bearer);
    EXPECT_EQ(Field(read, "userData"), "{\"rate\":1}");

    kill(-make, SIGTERM);
    waitpid(make, &status, 0);
    make = -1;
    // The group's server went with it.
    bool gone = false;
    for (int i = 0; i < 50 && !gone; ++i) {
        gone = !client.Get("/KorvathZorbin2/ArenaConfig.php");
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(gone);
    std::ifstream log(dir.str() + "/make.log");
    const std::string said{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(said.find("the stand-in facebook provider logs in 1 account(s)"), std::string::npos) << said;
}

} // namespace
