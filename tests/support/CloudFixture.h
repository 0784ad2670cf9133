#pragma once
// The "Shop" scene of the real game with a save server of its own on a loopback port: the server keeps its
// records in memory and runs the stand-in login provider for the ids below; a hook may script the save script's
// answers, and every request of the save script is kept for the test to read.
#include "MemorySaveStore.h"
#include "SaveServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/Scenario.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScriptedDialogs;
enum class KeyCode : int32_t;
} // namespace engine

namespace cloud_testing {

struct SeenRequest {
    std::string method, target, body, cacheControl, pragma, authorization;
};

class CloudFixture : public ::testing::Test {
  public:
    static constexpr const char* kFacebookId = "100000000000001";
    static constexpr const char* kPlayGamesId = "g10000000000000000001";
    // A Facebook account whose id needs escaping in a query.
    static constexpr const char* kOtherId = "fb:a.b_c-1";
    static constexpr const char* kServerSecret = "0123456789abcdef0123456789abcdef-scenario-key";
    // The game's web time limit in these worlds; a test of a late answer sets its own short one.
    static constexpr int kWebTimeoutSeconds = 60;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Boots "Shop" in DATADIR (a folder of the world's own when empty) with settings.json holding the save
    // server's address (also of the stand-in login provider) and the extra settings in EXTRA.
    void Boot(const nlohmann::json& extra = nlohmann::json::object(), const std::string& dataDir = {});
    void Press(engine::KeyCode key);
    // Steps frames (with short sleeps, so the server can answer) until PRED holds; false after about 60 s.
    bool StepUntil(const std::function<bool()>& pred);
    // Steps until no cloud request runs.
    void Settle();
    // Opens the settings and presses the cloud save (U) or load (G).
    void PressCloud(int kind);

    // The hook's script: an answer for each request, or none for the real one.
    void Script(std::function<std::optional<save_server::ScriptedAnswer>(const SeenRequest&)> script);
    std::vector<SeenRequest> Requests();
    void StopServer();

    engine::ScriptedDialogs& Alerts();
    std::vector<std::string> AlertTitles();
    template <class T> static T* Find();
    static bool Shown(const char* objectName);

    save_server::MemorySaveStore store;
    std::vector<std::shared_ptr<save_server::LoginProvider>> providers; // the stand-ins of the world's server
    std::unique_ptr<save_server::SaveServer> server;
    int port = 0;
    std::unique_ptr<testing_support::Scenario> world;
    testing_support::TempDir folder;

  private:
    std::mutex mutex_;
    std::vector<SeenRequest> requests_;
    std::function<std::optional<save_server::ScriptedAnswer>(const SeenRequest&)> script_;
};

template <class T> T* CloudFixture::Find() {
    for (const auto& go : engine::World::Current().objects())
        if (go->alive())
            if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace cloud_testing
