/*
 * Launches the save server binary on a port of its own choosing and reads that port as the first
 * number on its stdout. The constructor does all of the starting; End signals the child, reaps it
 * and clears pid_, and the destructor calls it with SIGKILL if the child was not ended before.
 */
#include "support/SaveServerProcess.h"

#include "support/BuildPaths.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace server_testing {

SaveServerProcess::SaveServerProcess(const std::string& db, const std::string& secretFile) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string binary = testing_support::SaveServerBinary();
    std::vector<std::string> args{binary, "--port", "0", "--db", db, "--secret-file", secretFile};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, the read below would never see end of file if the child died
    // without printing.
    close(out[1]);
    FILE* reader = fdopen(out[0], "r");
    if (pid_ > 0 && reader && std::fscanf(reader, "%d", &port_) != 1) port_ = 0;
    if (reader) std::fclose(reader);
}

SaveServerProcess::~SaveServerProcess() {
    if (pid_ > 0) End(SIGKILL);
}

int SaveServerProcess::End(int signal) {
    // Once the child is reaped there is nothing to signal, and kill with -1 would reach far more
    // than one process.
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

} // namespace server_testing
