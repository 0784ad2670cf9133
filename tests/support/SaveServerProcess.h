#pragma once
// The korvath-save-server program run by a test: started on a free port over a database file, and ended with a
// signal of the test's choosing (SIGKILL for a crash, SIGTERM for a clean stop).
#include <string>
#include <sys/types.h>

namespace server_testing {

class SaveServerProcess {
  public:
    SaveServerProcess(const std::string& db, const std::string& secretFile);
    ~SaveServerProcess();
    SaveServerProcess(const SaveServerProcess&) = delete;
    SaveServerProcess& operator=(const SaveServerProcess&) = delete;

    // The port it serves, or 0 when it did not start.
    int port() const { return port_; }
    // Sends SIGNAL and waits for the program to end; its exit status as waitpid gives it.
    int End(int signal);

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace server_testing
