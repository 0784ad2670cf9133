#pragma once
// The room server (server/rooms, on the machine's Node) as a child process on a free loopback port,
// for tests that talk to the real thing; stopped when the object goes. `make test` installs its npm
// packages first.
#include <string>
#include <sys/types.h>

namespace testing_support {

class RoomServerProcess {
  public:
    // timeScale above 1: the server's clock runs that many times faster than the wall (its stamps, time
    // answers and rates), for matches whose frames run that much faster.
    explicit RoomServerProcess(double timeScale = 1.0);
    ~RoomServerProcess();
    RoomServerProcess(const RoomServerProcess&) = delete;
    RoomServerProcess& operator=(const RoomServerProcess&) = delete;

    // The port it listens on; 0 when it did not start (the reason is in error()).
    int port() const { return port_; }
    const std::string& error() const { return error_; }
    // Stops it (as a server restart or crash would look to the clients).
    void Stop();
    // Starts it again on the same port.
    bool Restart();

  private:
    bool Start(int port);
    double timeScale_ = 1.0;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int port_ = 0;
    std::string error_;
};

} // namespace testing_support
