// The files the save server is started with: each one that is no regular file (a pipe, a folder) or too large ends
// the start at once with a message that names it, instead of a wait on a pipe for ever.
#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// Runs the server program once for each row of a table and checks how that run ends. A row's make
// function first plants its bad file in a fresh folder, StartServer then runs the program on fixed
// names in that folder and waits for it to end, and the test compares the exit code and the text
// on stderr. The file must be there before the start, as the program is expected to refuse it
// while starting up.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the spawn fails or a signal ends the server, so neither can pass for the
// expected 2.
struct Start {
    int exitCode = -1;
    std::string error;
};

Start StartServer(const fs::path& dir, std::vector<std::string> extra) {
    std::vector<std::string> args{
        testing_support::SaveServerBinary(),  "--port", "0", "--db", (dir / "saves.sqlite").string(), "--secret-file",
        (dir / "login-token.secret").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (dir / "stderr.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A file takes any amount of output without blocking the server, so it can be read after the
    // wait.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    Start start;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    start.error.assign(std::istreambuf_iterator<char>(in), {});
    return start;
}

// A failed ASSERT leaves only this function: the test is marked as failed, but its caller runs on.
void Pipe(const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }

TEST(SaveServerFiles, EachBadStartUpFileEndsTheStartWithItsName) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::vector<std::string> extra;
        std::string message;
    };
    // CERT and KEY stand for paths that are not known yet, as the folder is made anew for each
    // row.
    const Case cases[] = {
        {"key file a pipe",
         [](const fs::path& d) { Pipe(d / "login-token.secret"); },
         {},
         "login-token.secret cannot be read: a pipe, not a file"},
        {"key file a folder",
         [](const fs::path& d) { fs::create_directory(d / "login-token.secret"); },
         {},
         "login-token.secret cannot be read: a folder, not a file"},
        {"database a pipe",
         [](const fs::path& d) { Pipe(d / "saves.sqlite"); },
         {},
         "saves.sqlite: a pipe, not a file"},
        {"database journal a pipe",
         [](const fs::path& d) { Pipe(d / "saves.sqlite-journal"); },
         {},
         "saves.sqlite-journal: a pipe, not a file"},
        {"database log a pipe",
         [](const fs::path& d) { Pipe(d / "saves.sqlite-wal"); },
         {},
         "saves.sqlite-wal: a pipe, not a file"},
        {"certificate a pipe",
         [](const fs::path& d) { Pipe(d / "cert.pem"); },
         {"--cert", "CERT", "--key", "KEY"},
         "cert.pem cannot be read: a pipe, not a file"},
        {"certificate missing", [](const fs::path&) {}, {"--cert", "CERT", "--key", "KEY"}, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        c.make(dir.path());
        std::vector<std::string> extra = c.extra;
        // With the folder /tmp/a, "CERT" becomes "/tmp/a/cert.pem", while "--cert" passes
        // unchanged.
        for (std::string& a : extra)
            if (a == "CERT" || a == "KEY") a = (dir.path() / (a == "CERT" ? "cert.pem" : "key.pem")).string();
        const Start start = StartServer(dir.path(), extra);
        EXPECT_EQ(start.exitCode, 2);
        EXPECT_NE(start.error.find(c.message), std::string::npos) << start.error;
    }
}

} // namespace
