/*
 * Runs several game worlds side by side, each owned by and touched on its own thread, and drives
 * them from the test's thread one frame at a time. Work goes to a peer through Run or Get, and the
 * code counts on that work being finished when the call returns, since the lambdas borrow the
 * caller's locals. The lobby steps build on one another: the map's answers come in first, then the
 * lobby opens, then a room is made and joined. Waits are mostly counted in frames, while those for
 * the map's answer run on real time.
 */
#include "support/LobbyFixture.h"

#include "menus/SelectMapController.h"
#include "platform/core/Application.h"
#include "platform/core/Dispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/OutgoingPacer.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::net::RoomService;

namespace testing_support {

LobbyFixture::LobbyFixture(const std::vector<std::string>& names, MakeTransport make, bool realTime)
    : realTime_(realTime) {
    for (size_t i = 0; i < names.size(); ++i) {
        auto peer = std::make_unique<Peer>();
        Peer* p = peer.get();
        p->thread.Run([&, p, i] {
            p->world = std::make_unique<Scenario>(Scenario::Config{static_cast<uint32_t>(i + 1), "", ""});
            // A failed boot ends only this lambda: the remaining setup is skipped, but the peer is
            // still added to the list.
            ASSERT_TRUE(p->world->Boot("Shop"));
            GameManager::userName = names[i];
            // Past the level gate of the defense window, the map's first tutorial hands and the calendar.
            GameManager::levelPlayer = 30;
            GameManager::Tutorial = 5;
            GameManager::countDaily = 14;
            RoomService::Get().UseTransport(make());
            // The real server counts its rate on the wall clock, which lock-step frames outrun.
            if (realTime)
                engine::net::OutgoingPacer::SetClock([] {
                    return std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                        .count();
                });
            // The map asks its question on boot; the two frames take its answer in, once it has come.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // Running out of time here is silent; AwaitMapAnswers is what reports an answer that
            // never came.
            while (!MapAnswerIn() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            p->world->Step(2);
        });
        peers_.push_back(std::move(peer));
    }
}

LobbyFixture::~LobbyFixture() {
    // Each world is torn down on the thread that built it, while that thread still runs.
    for (auto& p : peers_)
        p->thread.Run([&] { p->world.reset(); });
}

void LobbyFixture::UseFrameClock(engine::net::MemoryHub& hub) {
    // Both clocks keep a pointer to this fixture, so neither may be read after it is gone. They
    // are read from the peers' threads too, which is why the frame count is atomic.
    hub.SetClock([this] { return FrameMillis(); });
    for (auto& p : peers_)
        p->thread.Run([this] { engine::net::OutgoingPacer::SetClock([this] { return FrameMillis(); }); });
}

void LobbyFixture::Step(int frames) {
    for (int f = 0; f < frames; ++f) {
        // Counted once per round and before any peer steps, so all peers see the same time within
        // a round: 16 ms in the first, 33 ms in the second, 1000 ms in the sixtieth.
        ++frames_;
        for (auto& p : peers_)
            p->thread.Run([&] { p->world->Step(); });
        if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void LobbyFixture::StepOnly(int i, int frames) {
    for (int f = 0; f < frames; ++f) {
        // The shared clock moves on here too, so for the peers standing still time passes without
        // frames.
        ++frames_;
        peers_[i]->thread.Run([&] { peers_[i]->world->Step(); });
        if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The predicate runs on the caller's thread, so it has to reach a world through Get. It is asked
// before each frame and once more after the last, so success on the final frame still counts.
bool LobbyFixture::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

void LobbyFixture::Press(int i, engine::KeyCode key) {
    // The key is held for one whole frame and released for another, so a press costs every peer
    // two frames.
    Run(i, [&] { engine::Input::PressKey(key); });
    Step();
    Run(i, [&] { engine::Input::ReleaseKey(key); });
    Step();
}

SystemDefenseOnline* LobbyFixture::Lobby() {
    for (SystemDefenseOnline* l : engine::FindObjectsOfType<SystemDefenseOnline>())
        return l;
    return nullptr;
}

std::vector<RoomItem*> LobbyFixture::Rows(engine::Transform* parent) {
    std::vector<RoomItem*> out;
    // A null parent gives an empty list, and only direct children that are alive and carry a
    // RoomItem count as rows.
    if (!parent) return out;
    for (engine::Transform* child : parent->children())
        if (child->gameObject().alive())
            if (RoomItem* row = child->gameObject().GetComponent<RoomItem>()) out.push_back(row);
    return out;
}

std::string LobbyFixture::Slots() {
    SystemDefenseOnline* lobby = Lobby();
    if (!lobby || !lobby->roomItem) return "";
    return lobby->roomItem->sprPlayerIcon1->spriteName() + "," + lobby->roomItem->sprPlayerIcon2->spriteName();
}

// The answer comes from a worker thread in its own time and waits in the world's queue until a frame drains it;
// the map's routine takes it up on the frame after. Frames are stepped only while no answer is still on the way,
// so every game reaches the lobby at the same frame however loaded the machine is.
bool LobbyFixture::MapAnswered() {
    const SelectMapController* map = engine::FindObjectOfType<SelectMapController>();
    // A scene without a map counts as answered, so waiting there ends at once.
    return !map || map->arenaAnswered();
}

bool LobbyFixture::MapAnswerIn() { return MapAnswered() || engine::MainThreadQueue()->Pending() > 0; }

bool LobbyFixture::AwaitMapAnswers() {
    const auto answered = [] { return MapAnswered(); };
    const auto queued = [] { return engine::MainThreadQueue()->Pending() > 0; };
    std::vector<bool> drained(peers_.size(), false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        bool waiting = false, onTheWay = false;
        std::vector<bool> inQueue(peers_.size(), false);
        for (int p = 0; p < size(); ++p) {
            if (Get(p, answered)) continue;
            waiting = true;
            inQueue[p] = Get(p, queued);
            // A drained answer has left the queue but may not be taken up yet. Without the drained
            // flag it would look as if it were still on the way, no frame would be stepped, and
            // the wait would run out. With peer 0 queued and peer 1 not, nobody steps; once both
            // are queued, one step drains them and the next lets the maps take them up.
            onTheWay = onTheWay || !(inQueue[p] || drained[p]);
        }
        if (!waiting) return true;
        if (std::chrono::steady_clock::now() >= until) {
            ADD_FAILURE() << "the map's arena question was not answered within 30 s of real time";
            return false;
        }
        if (onTheWay) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        Step();
        // Uses what was seen in the queue before the step, since the step itself may have emptied
        // it.
        for (size_t p = 0; p < drained.size(); ++p)
            drained[p] = drained[p] || inQueue[p];
    }
}

// The lobby is the online tab of the map's defense window, behind its gate: the map's own question answered, and
// the answer taken to say that the online modes are open.
bool LobbyFixture::OpenLobby(int i) {
    if (!AwaitMapAnswers()) return false;
    // Written after the answers are in, as an answer arriving later could overwrite them.
    Run(i, [] {
        SelectMapController::isOpenArena = true;
        SelectMapController::versionName = engine::Application::version();
    });
    Press(i, engine::KeyCode::D);
    Step(10);
    Press(i, engine::KeyCode::C);
    // Being joined is not enough: the create button must also be showing, because TapMain clicks
    // it next.
    return StepUntil([&] {
        return Get(i, [] {
            SystemDefenseOnline* l = Lobby();
            return l && l->isLobbyJoined && l->btnCreateRoom->activeSelf();
        });
    });
}

void LobbyFixture::TapMain(int i) {
    // Needs an open lobby on this peer, as the result of Lobby() is used unchecked.
    Run(i, [] { Lobby()->btnCreateRoom->GetComponent<engine::Button>()->Click(); });
    Step();
}

bool LobbyFixture::TapRow(int i, const std::string& roomName) {
    const bool tapped = Get(i, [&] {
        // An empty name takes the first row. True means a row was clicked, not that the room was
        // joined, and a frame is stepped either way.
        for (RoomItem* row : Rows(Lobby()->container))
            if (roomName.empty() || row->roomInfo.name == roomName) {
                row->gameObject()->GetComponent<engine::Button>()->Click();
                return true;
            }
        return false;
    });
    Step();
    return tapped;
}

void LobbyFixture::TapLeave(int i) { Press(i, engine::KeyCode::Q); }

bool LobbyFixture::InRoom(int i) {
    return Get(i, [] { return RoomService::Get().InRoom(); });
}

int LobbyFixture::PlayersInRoom(int i) {
    return Get(i, [] {
        const engine::net::Room* r = RoomService::Get().CurrentRoom();
        // Zero when this peer is in no room.
        return r ? r->PlayerCount() : 0;
    });
}

std::string LobbyFixture::Scene(int i) {
    return Get(i, [] { return engine::SceneManager::ActiveSceneName(); });
}

int LobbyFixture::LoadCount(int i) {
    return Get(i, [] { return engine::SceneManager::LoadCount(); });
}

bool LobbyFixture::MeetInRoom(int count) {
    for (int i = 0; i < count; ++i)
        if (!OpenLobby(i)) return false;
    TapMain(0);
    if (!StepUntil([&] { return InRoom(0); })) return false;
    for (int i = 1; i < count; ++i) {
        if (!StepUntil([&] { return Get(i, [] { return !Rows(Lobby()->container).empty(); }); })) return false;
        TapRow(i);
        // Peers join one by one, and both sides must agree before the next tap: after peer 1
        // joins, peer 0 must count 2 players, after peer 2 it must count 3. A tap that found no
        // row shows up here as a timeout.
        if (!StepUntil([&] { return InRoom(i) && PlayersInRoom(0) == i + 1; })) return false;
    }
    Step(3);
    return true;
}

} // namespace testing_support
