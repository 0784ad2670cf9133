// Three real games in an arena room on the real room server, and a fourth seat taken by a bare Colyseus client
// (server/rooms/tests/hostile-arena-client.js) that sends, in the room's message shapes, every forgery it can:
// end calls, pots of 10^9, a forged join record, the start time and box count, room objects, box contents out of
// range, respawns, a 10 kB country, names and sides for fighters it does not own, a forged kill. The games hold
// what the same games hold in a second run from the same seeds without it.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "arena/LayerKill.h"
#include "arena/PlayerArena.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "state/GameManager.h"
#include "support/BuildPaths.h"
#include "support/LobbyFixture.h"
#include "support/PacedFrames.h"
#include "support/RoomServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <sstream>

namespace {

using engine::net::RoomService;
using testing_support::LobbyFixture;
using testing_support::RoomServerProcess;

struct Held {
    std::string room;
    double startTime = 0;
    int timesBoxLeft = 0, blue = 0, red = 0, joined = 0, feed = 0, fighters = 0;
    bool ended = false;
    std::vector<std::pair<int, int>> boxes;
    std::vector<std::string> names, countries;
    bool operator==(const Held&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Held& h) {
    os << h.room << " start " << h.startTime << " boxLeft " << h.timesBoxLeft << " pots " << h.blue << "/" << h.red
       << " joined " << h.joined << " feed " << h.feed << " fighters " << h.fighters << " ended " << h.ended
       << " boxes";
    for (const auto& [t, i] : h.boxes)
        os << " " << t << ":" << i;
    for (size_t k = 0; k < h.names.size(); ++k)
        os << " " << h.names[k] << "/" << h.countries[k];
    return os;
}

Held Hold() {
    Held h;
    const ArenaController* arena = ArenaController::Find();
    if (!arena) return h;
    h.room = RoomService::Get().CurrentRoom() ? RoomService::Get().CurrentRoom()->name : "";
    h.startTime = arena->startTime;
    h.timesBoxLeft = arena->timesBoxLeft;
    h.blue = arena->moneyTeamA;
    h.red = arena->moneyTeamB;
    h.joined = static_cast<int>(arena->pots().joined().size());
    h.ended = arena->isEnd || arena->clockEnded;
    for (const BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
        h.boxes.emplace_back(box->type, box->indexWeapon);
    std::sort(h.boxes.begin(), h.boxes.end());
    std::vector<std::pair<std::string, std::string>> fighters;
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (auto* p = dynamic_cast<PlayerArena*>(f.get()))
            fighters.emplace_back(p->_namePlayer + ":" + std::to_string(p->team), p->_country);
    std::sort(fighters.begin(), fighters.end());
    for (const auto& [name, country] : fighters) {
        h.names.push_back(name);
        h.countries.push_back(country);
    }
    h.fighters = static_cast<int>(fighters.size());
    h.feed = static_cast<int>(engine::FindObjectsOfType<LayerKill>().size());
    return h;
}

std::string RunHostileClient(int port) {
    const std::string cmd = "node " + testing_support::SourceDir() + "/server/rooms/tests/hostile-arena-client.js " +
                            std::to_string(port) + " arena_1.0 2000 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    pclose(pipe);
    return out;
}

// What three games from fresh seeds hold on a fresh room server: played until the first pair of boxes is down,
// then for as long as the bare client runs in the fourth seat, or without it for FRAMES frames.
struct Played {
    std::vector<Held> held;
    std::string said;
    int frames = 0;
};

Played PlayThree(bool withHostile, int frames) {
    Played out;
    RoomServerProcess server;
    EXPECT_GT(server.port(), 0) << server.error();
    if (server.port() <= 0) return out;
    const int port = server.port();
    const int players = 3;
    LobbyFixture peers(
        {"Anna", "Bert", "Cira"},
        [port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); }, true);
    testing_support::PacedFrames paced(peers);
    for (int i = 0; i < players; ++i) {
        peers.Run(i, [] {
            GameManager::totalCoin = 25000;
            ArenaController::modePlay = 0;
            engine::SceneManager::LoadScene("GamePlayArena");
        });
        paced.Step(30);
    }
    auto all = [&](const std::function<bool()>& f) {
        for (int i = 0; i < players; ++i)
            if (!peers.Get(i, f)) return false;
        return true;
    };
    EXPECT_TRUE(paced.StepUntil(
        [&] {
            return all([] {
                return ArenaController::Find() &&
                       static_cast<int>(ArenaController::Find()->pots().joined().size()) == 3;
            });
        },
        60 * 20));
    for (int i = 0; i < players; ++i)
        peers.Run(i, [] { ArenaFighter::Local()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    // The first pair of boxes is down everywhere.
    EXPECT_TRUE(paced.StepUntil([&] { return all([] { return Hold().boxes.size() == 2u; }); }, 60 * 15));
    paced.Step(30);
    if (withHostile) {
        auto hostile = std::async(std::launch::async, [port] { return RunHostileClient(port); });
        while (hostile.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            paced.Step();
            ++out.frames;
        }
        out.said = hostile.get();
    } else {
        paced.Step(frames);
        out.frames = frames;
    }
    paced.Step(60);
    for (int i = 0; i < players; ++i)
        out.held.push_back(peers.Get(i, Hold));
    return out;
}

TEST(ArenaHostileServer, ABareClientInTheFourthSeatChangesNothingTheGamesHold) {
    const Played foul = PlayThree(true, 0);
    ASSERT_EQ(foul.held.size(), 3u);
    std::istringstream lines(foul.said);
    std::string line, room;
    int sent = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("room")) room = j["room"].get<std::string>();
        if (j.contains("sent")) sent = j["sent"].get<int>();
    }
    EXPECT_EQ(room, foul.held[0].room) << "the bare client sat in the games' room: " << foul.said;
    EXPECT_GT(sent, 20) << foul.said;

    const Played lawful = PlayThree(false, foul.frames);
    ASSERT_EQ(lawful.held.size(), 3u);
    EXPECT_EQ(lawful.held[0].blue + lawful.held[0].red, 30000);
    EXPECT_EQ(lawful.held[0].fighters, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A room's name and its start on the server's clock are the server's own in each run.
        Held a = foul.held[static_cast<size_t>(i)], b = lawful.held[static_cast<size_t>(i)];
        EXPECT_EQ(a.room, foul.held[0].room);
        EXPECT_EQ(a.startTime, foul.held[0].startTime);
        a.room = b.room = {};
        a.startTime = b.startTime = 0;
        EXPECT_EQ(a, b) << "player " << i;
    }
}

} // namespace
