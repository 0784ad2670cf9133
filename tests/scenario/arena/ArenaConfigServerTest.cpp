// The map's arena gate against the real save server, which answers the arena configuration.
#include "support/Scenario.h"

#include "MemorySaveStore.h"
#include "SaveServer.h"
#include "menus/SelectMapController.h"
#include "platform/services/ServiceSettings.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

// Each turn starts a save server in this process with one arena configuration, points the service
// settings at it and boots the Shop scene. It then steps until the answer reaches
// SelectMapController's statics, which are put back afterwards because they outlive the world.
TEST(ArenaConfigServer, TheMapReadsWhetherTheArenaIsOpenFromTheSaveServer) {
    // The text before the colon becomes versionName, and the digit after it opens (1) or closes
    // (0) the arena.
    for (const auto& [config, open] : {std::pair{"1.0:1", true}, std::pair{"1.0:0", false}}) {
        SCOPED_TRACE(config);
        save_server::MemorySaveStore store;
        save_server::SaveServer::Options options;
        options.secret = "0123456789abcdef0123456789abcdef-test-key";
        options.arenaConfig = config;
        save_server::SaveServer server(store, options);
        // Port 0 lets the system pick a free port, which Start returns.
        const int port = server.Start(0);
        ASSERT_GT(port, 0);

        auto world = std::make_unique<testing_support::Scenario>();
        engine::ServiceSettings settings = engine::ServiceSettings::Current();
        settings.saveServerUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
        engine::ServiceSettings::Use(settings);
        SelectMapController::versionName = "0";
        ASSERT_TRUE(world->Boot("Shop"));
        // The answer comes over a real socket, so the limit is real time; on a timeout the checks
        // below fail instead of the loop hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (SelectMapController::versionName == "0" && std::chrono::steady_clock::now() < until) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(SelectMapController::versionName, "1.0");
        EXPECT_EQ(SelectMapController::isOpenArena, open);
        SelectMapController::isOpenArena = false;
        SelectMapController::versionName = "0";
        world.reset();
        server.Stop();
    }
}

} // namespace
