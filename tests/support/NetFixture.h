#pragma once
// Several game worlds in one process, one thread each, sharing one in-memory room hub and stepped
// in turn at a fixed 1/60 s (lock-step). Each world has a callback recorder and the "Test/NetProbe"
// template: a networked object that records its calls and streams three values.
#include "platform/core/Behaviour.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomCallbacks.h"
#include "platform/net/RoomService.h"
#include "support/Scenario.h"
#include "support/WorldThread.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

inline constexpr const char* kProbe = "Test/NetProbe";

// Records every callback as a short line.
struct NetRecorder : engine::net::RoomCallbacks {
    std::vector<std::string> lines;
    std::vector<engine::net::RoomInfo> rooms;
    bool Has(const std::string& line) const;
    int Count(const std::string& line) const;

    void OnConnectedToMaster() override { lines.push_back("connected"); }
    void OnConnectionFailed(const std::string&) override { lines.push_back("connection failed"); }
    void OnDisconnected(engine::net::DisconnectCause c) override;
    void OnJoinedLobby() override { lines.push_back("lobby"); }
    void OnRoomListUpdate(const std::vector<engine::net::RoomInfo>& r) override;
    void OnCreatedRoom() override { lines.push_back("created"); }
    void OnCreateRoomFailed(int code, const std::string&) override;
    void OnJoinedRoom() override { lines.push_back("joined"); }
    void OnJoinRoomFailed(int code, const std::string&) override;
    void OnJoinRandomFailed(int code, const std::string&) override;
    void OnLeftRoom() override { lines.push_back("left"); }
    void OnPlayerEnteredRoom(const engine::net::Player& p) override { lines.push_back("enter " + p.name); }
    void OnPlayerLeftRoom(const engine::net::Player& p) override { lines.push_back("leave " + p.name); }
    void OnMasterClientSwitched(const engine::net::Player& p) override { lines.push_back("master " + p.name); }
    void OnRoomPropertiesUpdate(const engine::net::Properties& changed, int setter) override;
    void OnPlayerPropertiesUpdate(const engine::net::Player& target, const engine::net::Properties& changed,
                                  int setter) override;
    void OnPropertiesChangeFailed(int actor) override { lines.push_back("props failed " + std::to_string(actor)); }
    void OnEvent(int code, const engine::net::NetValue& content, int sender) override;
};

// The probe's component: "Set"(int 0..100) from anyone, "MasterOnly"() and "OwnerOnly"() with
// their sender rules; a stream of (int counter, float, bool).
struct NetProbe : engine::Behaviour {
    std::vector<int> got;
    std::vector<std::string> calls;
    int counter = 0;
    std::vector<int> streamed;
    void Awake() override;
};

class NetFixture {
  public:
    explicit NetFixture(int count, uint32_t seed = 1);
    // Peers on transports of their own (the real server): each step lets a little real time pass.
    using MakeTransport = std::function<std::unique_ptr<engine::net::Transport>(int peer)>;
    NetFixture(int count, const MakeTransport& make);
    ~NetFixture();

    std::shared_ptr<engine::net::MemoryHub> hub; // null on the peers' own transports
    int size() const { return static_cast<int>(peers_.size()); }
    // Runs fn on peer i's thread, with its world current.
    void Run(int i, std::function<void()> fn);
    template <class F> auto Get(int i, F&& fn) { return peers_[i]->thread.Get(std::forward<F>(fn)); }
    void Step(int frames = 1);
    // Over a real server the frames are longer in wall time and the wait is five times as many.
    template <class Pred> bool StepUntil(Pred pred, int maxFrames = 600) {
        for (int f = 0; f < (realTime_ ? 5 * maxFrames : maxFrames); ++f) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    std::vector<std::string> Lines(int i);
    bool Has(int i, const std::string& line);
    // Peer i's names are "P1", "P2", …; connects every peer and waits for the master server.
    void ConnectAll(const std::string& version = "test_1.0");
    // Peer 0 creates room (max players, no listed properties) and the others join it.
    void MeetInRoom(const std::string& room = "R", int maxPlayers = 0);
    // The NetProbe on peer i of the object with view id v (nullptr when it has none).
    static NetProbe* ProbeOf(int viewId);

  private:
    void AddPeers(int count, const MakeTransport& make);
    bool realTime_ = false;
    struct Peer {
        WorldThread thread;
        std::unique_ptr<Scenario> world;
        std::unique_ptr<NetRecorder> recorder;
    };
    std::vector<std::unique_ptr<Peer>> peers_;
    std::atomic<int64_t> frames_{0};
};

} // namespace testing_support
