/*
 * Runs a real save server and one game world side by side, and drives the game by key presses.
 * SetUp starts the server first, because Boot writes its port into the settings file the world
 * starts from. Afterwards tests press keys, step frames until the answer has arrived and read back
 * the recorded requests and alerts. The hook, Script and Requests share the record and the script
 * under one mutex.
 */
#include "support/CloudFixture.h"

#include "StandInProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/services/StandInLogin.h"
#include "shell/CloudRequest.h"
#include "state/GameManager.h"

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace cloud_testing {

void CloudFixture::SetUp() {
    save_server::SaveServer::Options options;
    options.secret = kServerSecret;
    providers = {
        std::make_shared<save_server::StandInProvider>("facebook", std::set<std::string>{kFacebookId, kOtherId}),
        std::make_shared<save_server::StandInProvider>("playgames", std::set<std::string>{kPlayGamesId})};
    options.providers = providers;
    server = std::make_unique<save_server::SaveServer>(store, std::move(options));
    // The save script's requests only: the logins behind them pass unseen.
    server->SetHook([this](const save_server::HttpRequest& r) -> std::optional<save_server::ScriptedAnswer> {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (r.target.rfind(save_server::SaveServer::kScriptPath, 0) != 0) return std::nullopt;
        SeenRequest seen{
            r.method, r.target, r.body, r.Header("Cache-Control"), r.Header("Pragma"), r.Header("Authorization")};
        // The lock stays held while the script runs, so a script that calls Script or Requests
        // would lock the same mutex twice, which std::mutex does not allow.
        std::lock_guard lock(mutex_);
        requests_.push_back(seen);
        return script_ ? script_(seen) : std::nullopt;
    });
    port = server->Start(0);
    ASSERT_GT(port, 0);
}

void CloudFixture::TearDown() {
    world.reset();
    StopServer();
}

void CloudFixture::Boot(const nlohmann::json& extra, const std::string& dataDir) {
    world = std::make_unique<testing_support::Scenario>(testing_support::Scenario::Config{1, "", dataDir});
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
    // An answer is waited for, however busy the machine: only a test of a late answer sets a short time.
    nlohmann::json settings{
        {"saveServerUrl", address}, {"loginStandInUrl", address}, {"webTimeoutSeconds", kWebTimeoutSeconds}};
    // Keys in extra replace the defaults: {"webTimeoutSeconds": 1} turns 60 into 1. A null value
    // is skipped, since update throws on anything but an object.
    if (extra.is_object()) settings.update(extra);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Boot.
    std::ofstream(world->dataDir() + "/settings.json") << settings.dump();
    ASSERT_TRUE(world->Boot("Shop"));
    // The tutorial is done: the menu's start lends no weapon, so the state is what the tests set. The calendar is
    // finished: nothing pops up over the map.
    GameManager::Tutorial = 5;
    GameManager::countDaily = 14;
    world->Step(2);
}

void CloudFixture::Press(engine::KeyCode key) {
    engine::Input::PressKey(key);
    world->Step();
    engine::Input::ReleaseKey(key);
    world->Step();
}

bool CloudFixture::StepUntil(const std::function<bool()>& pred) {
    // Real time limits the wait, not a frame count, since the server answers at its own pace.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kWebTimeoutSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        world->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CloudFixture::Settle() {
    // These frames let the last input start its work; without them both waits could pass at once.
    world->Step(2);
    EXPECT_TRUE(StepUntil([] { return !engine::StandInProofPending(); }));
    EXPECT_TRUE(StepUntil([] { return !CloudRequest::Busy(); }));
    world->Step(2);
}

void CloudFixture::PressCloud(int kind) {
    Press(engine::KeyCode::O);
    Press(kind == 0 ? engine::KeyCode::U : engine::KeyCode::G);
}

void CloudFixture::Script(std::function<std::optional<save_server::ScriptedAnswer>(const SeenRequest&)> script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<SeenRequest> CloudFixture::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void CloudFixture::StopServer() {
    if (server) server->Stop();
}

engine::ScriptedDialogs& CloudFixture::Alerts() {
    return dynamic_cast<engine::ScriptedDialogs&>(engine::NativeDialogs::Current());
}

std::vector<std::string> CloudFixture::AlertTitles() {
    std::vector<std::string> titles;
    for (const auto& alert : Alerts().alerts())
        titles.push_back(alert.title + " / " + alert.message);
    return titles;
}

bool CloudFixture::Shown(const char* objectName) {
    // The first live object of that name decides, even if it is inactive and a later namesake is
    // active.
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == objectName) return go->activeInHierarchy();
    return false;
}

} // namespace cloud_testing
