/*
 * Starts a save server inside the test process and sends it HTTP requests. SetUp serves the
 * fixture's own memory store; a test can call StartServer again with another store or options, and
 * later requests follow the new port. Tokens and server share kSecret by default, so a test gets a
 * mismatched signature by passing TokenFor another secret.
 */
#pragma once
// A save server on a free loopback port for one test, with its own key and a store of the test's choosing,
// and a client that talks to it with or without a login token.
#include "LoginToken.h"
#include "MemorySaveStore.h"
#include "SaveServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

namespace server_testing {

inline const std::string kSecret = "0123456789abcdef0123456789abcdef-test-key";

// lifetime counts seconds from now; a negative one, such as -60, gives a token that expired a
// minute ago.
inline std::string TokenFor(const std::string& userId, int64_t lifetime = 3600, const std::string& secret = kSecret,
                            save_server::TokenKind kind = save_server::TokenKind::Access) {
    return save_server::LoginToken::Sign({"facebook", userId, save_server::LoginToken::Now() + lifetime, kind}, secret);
}

inline save_server::SaveServer::Options ServerOptions() {
    save_server::SaveServer::Options options;
    options.secret = kSecret;
    return options;
}

// userId goes in without URL encoding: for "7" the target ends in "?GetUserData&&userID=7".
inline std::string ReadTarget(const std::string& userId) {
    return std::string(save_server::SaveServer::kScriptPath) + "?GetUserData&&userID=" + userId;
}

class SaveServerFixture : public ::testing::Test {
  protected:
    void StartServer(save_server::SaveStore& store, save_server::SaveServer::Options options = ServerOptions()) {
        server = std::make_unique<save_server::SaveServer>(store, std::move(options));
        port = server->Start(0);
        ASSERT_GT(port, 0);
    }
    void SetUp() override { StartServer(memory); }
    void TearDown() override {
        if (server) server->Stop();
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port);
        // A server that never answers gives a failed Result after 10 seconds instead of hanging
        // the test.
        client.set_read_timeout(10, 0);
        return client;
    }
    httplib::Result Get(const std::string& userId, const std::string& token) const {
        httplib::Headers headers;
        // An empty token sends no Authorization header at all, rather than an empty one.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return Client().Get(ReadTarget(userId), headers);
    }
    httplib::Result Post(const std::string& body, const std::string& token) const {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return Client().Post(save_server::SaveServer::kScriptPath, headers, body, "application/x-www-form-urlencoded");
    }

    // Declared before server, so it is destroyed after it.
    save_server::MemorySaveStore memory;
    std::unique_ptr<save_server::SaveServer> server;
    int port = 0;
};

} // namespace server_testing
