/*
 * Runs the room server's script under Node as a child process, learns its port from the first line
 * it prints, and kills and reaps it when done. The constructor and Restart both go through Start,
 * which fills in pid_, outFd_ and port_. Stop resets the first two but leaves port_ alone, and
 * Restart passes that number back to Start.
 */
#include "support/RoomServerProcess.h"

#include "support/BuildPaths.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testing_support {

RoomServerProcess::RoomServerProcess(double timeScale) : timeScale_(timeScale) { Start(0); }

RoomServerProcess::~RoomServerProcess() { Stop(); }

bool RoomServerProcess::Start(int port) {
    const std::string dir = SourceDir() + "/server/rooms";
    if (!std::filesystem::exists(dir + "/node_modules/@colyseus/core")) {
        error_ = "the room server's npm packages are missing: run `npm ci` in server/rooms (make test does)";
        return false;
    }
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string script = dir + "/src/index.js", portText = std::to_string(port);
    const char* argv[] = {"node", script.c_str(), "--port", portText.c_str(), nullptr};
    std::vector<std::string> env;
    // An inherited ROOMS_TIME_SCALE is left out, so the child's scale comes from timeScale_ alone;
    // at 1.0 the variable is absent altogether.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ROOMS_TIME_SCALE=", 0) != 0) env.emplace_back(*e);
    if (timeScale_ != 1.0) env.push_back("ROOMS_TIME_SCALE=" + std::to_string(timeScale_));
    std::vector<char*> envp;
    // envp points into the strings of env, so env must be complete by now: a later push_back could
    // move them and leave dangling pointers.
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, "node", &actions, nullptr, const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end. With this one closed, read returns 0 once the
    // child is gone, so a failed launch ends the wait below at once instead of after 20 seconds.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        pid_ = -1;
        error_ = "node could not be started";
        return false;
    }
    // The first line it prints names the port.
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until && line.find('\n') == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        // The 100 ms limit lets the loop look at the deadline again even while the server prints
        // nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    // Kept open: the server may print more, and a closed pipe would end it.
    outFd_ = out[0];
    if (std::sscanf(line.c_str(), "listening on %d", &port_) != 1) {
        error_ = "the room server did not start: " + line;
        Stop();
        return false;
    }
    return true;
}

void RoomServerProcess::Stop() {
    // Makes a second call harmless, such as the destructor's after an explicit Stop; kill with pid
    // -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (outFd_ >= 0) close(outFd_);
    outFd_ = -1;
}

bool RoomServerProcess::Restart() {
    const int keep = port_;
    Stop();
    return Start(keep);
}

} // namespace testing_support
