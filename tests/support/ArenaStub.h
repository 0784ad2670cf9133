#pragma once
// A stand-in for the maker's web server on a loopback port of its own: it answers the arena configuration with a
// scripted status and body and counts the requests it has answered. While it lives, the world of the thread that
// made it asks it (the setting saveServerUrl).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

class ArenaStub {
  public:
    ArenaStub(std::string body = "1.0:1", int status = 200);
    ~ArenaStub();

    void Answer(std::string body, int status = 200);
    int served() const { return served_.load(); }
    std::string lastTarget() const;
    int port() const { return port_; }
    // Points this thread's world at the stub (call after the world is made, before the menu starts).
    void Use() const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string body_;
    int status_;
    std::string lastTarget_;
    std::atomic<int> served_{0};
};

} // namespace testing_support
