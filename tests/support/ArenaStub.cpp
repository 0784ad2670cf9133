#include "support/ArenaStub.h"

#include "platform/services/ServiceSettings.h"

#include <httplib.h>

#include <chrono>

namespace testing_support {

ArenaStub::ArenaStub(std::string body, int status)
    : server_(std::make_unique<httplib::Server>()), body_(std::move(body)), status_(status) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        lastTarget_ = request.target;
        response.status = status_;
        response.set_content(body_, "text/plain");
        ++served_;
    });
    // One request a connection: a connection kept open would hold the stub's stop for the keep-alive wait.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the server runs would be lost, and the join at the end would wait for ever.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ArenaStub::~ArenaStub() {
    server_->stop();
    thread_.join();
}

void ArenaStub::Answer(std::string body, int status) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = status;
}

std::string ArenaStub::lastTarget() const {
    std::lock_guard lock(mutex_);
    return lastTarget_;
}

void ArenaStub::Use() const {
    engine::ServiceSettings settings = engine::ServiceSettings::Current();
    settings.saveServerUrl = "http://127.0.0.1:" + std::to_string(port_) + "/";
    engine::ServiceSettings::Use(settings);
}

} // namespace testing_support
