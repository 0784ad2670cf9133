#include "SaveServer.h"

#include "SaveRules.h"
#include "platform/core/Log.h"
#include "platform/web/LoginToken.h"

#include <nlohmann/json.hpp>

namespace save_server {
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

void Refuse(httplib::Response& response, int status, const std::string& why) {
    engine::Log::Warn("save server: refused ({}): {}", status, why);
    response.status = status;
    response.set_content(why, kText);
}

} // namespace

SaveServer::SaveServer(SaveStore& store, Options options) : store_(store), options_(std::move(options)) {}

SaveServer::~SaveServer() { Stop(); }

int SaveServer::Start(int port) {
    if (!options_.certFile.empty() && !options_.keyFile.empty()) {
        auto secure = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
        if (!secure->is_valid()) {
            engine::Log::Error("save server: the certificate {} or key {} cannot be used", options_.certFile,
                               options_.keyFile);
            return 0;
        }
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *server_;
    // Enough threads for the clients of a busy evening; an idle connection gives its thread back within seconds.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_timeout(5);
    server.set_keep_alive_max_count(20);
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Refuse(response, 500, "the request could not be served");
    });
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    };
    server.Get(kScriptPath, serve);
    server.Post(kScriptPath, serve);
    server.Get(kArenaPath, [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(options_.arenaConfig, kText);
    });

    const int bound =
        port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        engine::Log::Error("save server: cannot listen on 127.0.0.1:{}", port);
        server_.reset();
        return 0;
    }
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    // A stop before the server runs would be lost.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void SaveServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool SaveServer::Pause(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, delay, [this] { return stopping_; });
}

void SaveServer::Serve(const httplib::Request& request, httplib::Response& response) {
    if (hook_) {
        if (const std::optional<ScriptedAnswer> scripted = hook_(request)) {
            if (scripted->delay.count() > 0 && !Pause(scripted->delay)) {
                Refuse(response, 503, "the server is stopping");
                return;
            }
            if (scripted->status || scripted->body) {
                response.status = scripted->status.value_or(200);
                response.set_content(scripted->body.value_or(""), kText);
                return;
            }
        }
    }
    if (request.method == "GET")
        Read(request, response);
    else
        Upload(request, response);
}

bool SaveServer::Authorized(const httplib::Request& request, const std::string& userID, httplib::Response& response) {
    static constexpr std::string_view kBearer = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    if (request.get_header_value_count("Authorization") != 1 || header.rfind(kBearer, 0) != 0) {
        Refuse(response, 401, "no login token");
        return false;
    }
    std::string why;
    const auto claims =
        engine::LoginToken::Verify(header.substr(kBearer.size()), options_.secret, engine::LoginToken::Now(), why);
    if (!claims) {
        Refuse(response, 401, "login token refused: " + why);
        return false;
    }
    if (claims->userId != userID) {
        Refuse(response, 401, "the login token is for another account");
        return false;
    }
    return true;
}

void SaveServer::Read(const httplib::Request& request, httplib::Response& response) {
    if (!request.has_param("GetUserData") || request.get_param_value_count("userID") != 1) {
        Refuse(response, 400, "not a read of the save script");
        return;
    }
    const std::string userID = request.get_param_value("userID");
    if (!ValidUserId(userID)) {
        Refuse(response, 400, "not an account id");
        return;
    }
    if (!Authorized(request, userID, response)) return;
    std::optional<SaveRecord> record;
    if (!store_.Find(userID, record)) {
        Refuse(response, 500, "the store failed");
        return;
    }
    if (!record) {
        response.set_content("0", kText);
        return;
    }
    const nlohmann::json json{{"userID", record->userID},
                              {"userName", record->userName},
                              {"userData", record->userData},
                              {"version", record->version},
                              {"isBlock", record->isBlock}};
    response.set_content(json.dump(), "application/json");
}

void SaveServer::Upload(const httplib::Request& request, httplib::Response& response) {
    const std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
        Refuse(response, 415, "not a form");
        return;
    }
    const auto form = ParseForm(request.body);
    if (!form) {
        Refuse(response, 400, "the form is unreadable");
        return;
    }
    for (const char* name : {"SetUserData", "userID", "userName", "userData", "version"})
        if (!form->contains(name)) {
            Refuse(response, 400, std::string("the form has no ") + name);
            return;
        }
    SaveRecord record{form->at("userID"), form->at("userName"), form->at("userData"), form->at("version")};
    if (!ValidUserId(record.userID)) {
        Refuse(response, 400, "not an account id");
        return;
    }
    if (!Authorized(request, record.userID, response)) return;
    if (!ValidText(record.userName, kMaxNameBytes) || !ValidText(record.version, kMaxVersionBytes)) {
        Refuse(response, 400, "the name or version is not acceptable text");
        return;
    }
    if (!nlohmann::json::parse(record.userData, nullptr, false).is_object()) {
        Refuse(response, 400, "userData is not a JSON object");
        return;
    }
    if (!store_.Put(record)) {
        Refuse(response, 500, "the store failed");
        return;
    }
    response.set_content("1", kText);
}

} // namespace save_server
