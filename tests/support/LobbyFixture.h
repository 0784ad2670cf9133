#pragma once
// Several real games in one process, one world thread each, booted on the "Shop" scene with a player
// name, each with its own transport to one room service, stepped in turn (lock-step).
#include "defense/RoomItem.h"
#include "defense/SystemDefenseOnline.h"
#include "platform/input/KeyCode.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/Transport.h"
#include "support/Scenario.h"
#include "support/WorldThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class LobbyFixture {
  public:
    using MakeTransport = std::function<std::unique_ptr<engine::net::Transport>()>;
    // realTime: a real server answers in its own time, so steps also wait a little.
    LobbyFixture(const std::vector<std::string>& names, MakeTransport make, bool realTime = false);
    ~LobbyFixture();

    int size() const { return static_cast<int>(peers_.size()); }
    void Run(int i, const std::function<void()>& fn) { peers_[i]->thread.Run(fn); }
    template <class F> auto Get(int i, F&& fn) { return peers_[i]->thread.Get(std::forward<F>(fn)); }
    void Step(int frames = 1);
    // Steps peer i alone (the others stand still, as a slow device would).
    void StepOnly(int i, int frames = 1);
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 900);

    void Press(int i, engine::KeyCode key);
    // Peer i opens the lobby (the co-op key) and waits until it is in the lobby.
    bool OpenLobby(int i);
    // Waits, in real time and without stepping while one is still on the way, until every peer's map has its
    // arena answer; false (with a failure) after 30 s.
    bool AwaitMapAnswers();
    // Taps on peer i: the main button, the first lobby row, the leave button.
    void TapMain(int i);
    bool TapRow(int i, const std::string& roomName = {});
    void TapLeave(int i);
    // Peer 0 creates a room; peers 1 … count-1 tap its row; true when they are all in it.
    bool MeetInRoom(int count = 2);

    // On peer i's thread only.
    static SystemDefenseOnline* Lobby();
    // Whether the map's arena question has its answer (or there is no map); whether the answer has at least come
    // into the world's queue.
    static bool MapAnswered();
    static bool MapAnswerIn();
    static std::vector<RoomItem*> Rows(engine::Transform* parent);
    // "P_man"/"P_non"/"P_ready" of slot 1 and 2 of the own-room row ("" without one).
    static std::string Slots();
    bool InRoom(int i);
    int PlayersInRoom(int i);
    std::string Scene(int i);
    int LoadCount(int i);

    // The hub's clock and every world's outgoing pace follow the frames stepped (1/60 s each), not the wall.
    void UseFrameClock(engine::net::MemoryHub& hub);
    int64_t FrameMillis() const { return frames_.load() * 1000 / 60; }

  private:
    struct Peer {
        WorldThread thread;
        std::unique_ptr<Scenario> world;
    };
    std::vector<std::unique_ptr<Peer>> peers_;
    bool realTime_;
    std::atomic<int64_t> frames_{0};
};

} // namespace testing_support
