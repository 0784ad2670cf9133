#pragma once
// The room service of this world: connection, lobby and room list, matchmaking, the current room
// and its players, properties, the master client, remote calls, network instantiation, view ids,
// state streams, events, server time and scene loads that hold incoming messages. Everything it
// reports reaches the registered callbacks and views on the main thread, in the Input phase of a
// frame, in the order the transport received it.
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"
#include "platform/net/Protocol.h"
#include "platform/net/RoomCallbacks.h"
#include "platform/net/Transport.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::net {

class NetworkView;

class RoomService : public WorldService {
  public:
    static RoomService& Get();
    // Makes the transport of a room service that connects without one, on this thread (the game sets
    // the WebSocket one to the configured server).
    static void SetTransportFactory(std::function<std::unique_ptr<Transport>()> factory);
    // This thread's own clock in milliseconds, from which the server time is reckoned (the steady clock by
    // default; worlds stepped in lock-step share one that follows their frames).
    static void SetLocalClock(std::function<int64_t()> nowMs);

    RoomService();
    ~RoomService() override;

    void UseTransport(std::unique_ptr<Transport> transport);

    // Connection.
    bool ConnectUsingSettings(const std::string& gameVersion);
    void Disconnect();
    bool IsConnected() const;
    ClientState NetworkClientState() const { return state_; }
    std::string ConnectionStateDetailed() const { return ClientStateName(state_); }
    const std::string& NickName() const { return nickName_; }
    void SetNickName(const std::string& name) { nickName_ = name; }
    const std::string& GameVersion() const { return version_; }

    // Lobby.
    bool JoinLobby();
    bool InLobby() const { return state_ == ClientState::JoinedLobby; }
    const std::vector<RoomInfo>& RoomList() const { return roomList_; }
    // The players in the rooms of this game version on the whole service: the server's last report
    // while in a room, the listed rooms' players in the lobby, else 0.
    int CountOfPlayersInRooms() const;

    // Matchmaking; the outcome comes as a callback.
    bool CreateRoom(const std::string& name, const RoomOptions& options);
    bool JoinRoom(const std::string& name);
    bool JoinRandomRoom(const Properties& expected = {}, int expectedMaxPlayers = 0);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
    // An open room of the options' player limit whose listed properties are the expected ones, else a new
    // room of the options (which must have them), named from the prefix. One step on the server: clients
    // that ask together fill one room before another is made. Only rooms made by this call are met.
    bool JoinRandomOrCreateRoom(const Properties& expected, const RoomOptions& options,
                                const std::string& namePrefix = "room");
    bool LeaveRoom();

    // The current room.
    bool InRoom() const { return room_.has_value(); }
    const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
    const Player* LocalPlayer() const;
    int LocalActor() const { return localActor_; }
    bool IsMasterClient() const { return room_ && room_->masterActor == localActor_; }
    const Player* MasterClient() const;
    // The player after the given one in join order, wrapping round.
    const Player* PlayerNext(int actor) const;
    bool SetMasterClient(int actor);
    bool SetRoomOpen(bool open);
    // expected: set only when the current values are these (decided by the server).
    bool SetRoomProperties(const Properties& change, const std::optional<Properties>& expected = std::nullopt);
    bool SetPlayerProperties(int actor, const Properties& change,
                             const std::optional<Properties>& expected = std::nullopt);

    // Views.
    int AllocateViewID();
    int AllocateRoomViewID();
    void RegisterView(NetworkView* view);
    void UnregisterView(NetworkView* view);
    NetworkView* FindView(int viewId) const;
    void Rpc(NetworkView& view, const std::string& method, RpcTarget target, const NetArgs& args, bool buffered,
             int targetActor = 0);
    GameObject* Instantiate(const std::string& templateName, Vector3 position, float rotation,
                            const NetArgs& data = {});
    GameObject* InstantiateRoomObject(const std::string& templateName, Vector3 position, float rotation,
                                      const NetArgs& data = {});
    // Whether another client's network instantiation is made here (owner 0: a room object); a scene that knows
    // what its peers may make sets it. A refused one is logged and never made. Empty: everything is made.
    std::function<bool(int ownerActor, const std::string& templateName)> acceptInstantiation;
    // Network destruction by the controlling client.
    bool Destroy(GameObject* go);
    // For an instantiated object whose copies went by themselves: the room lets go of it (its id, and the copy a
    // late joiner would get). Refused while this client still has the object, or where it does not control it.
    bool Forget(int viewId);
    bool RaiseEvent(int code, const NetValue& content, EventTarget target = EventTarget::Others);

    // Server time.
    int64_t ServerMillis() const;
    double Time() const { return static_cast<double>(ServerMillis()) / 1000.0; }

    // Loads a scene; messages that arrive meanwhile wait until it is built.
    bool LoadLevel(const std::string& scene);
    bool isMessageQueueRunning = true;
    float sendRate = 20.f;

    void AddCallbackTarget(RoomCallbacks* target);
    void RemoveCallbackTarget(RoomCallbacks* target);

  private:
    enum class Pending { None, Create, Join, JoinRandom, JoinOrCreate, JoinRandomOrCreate };

    void Poll();
    void Handle(TransportEvent& e);
    void HandleLobby(const std::string& type, const NetArgs& a);
    void HandleRoom(const std::string& type, const NetArgs& a);
    void OnRoomSnapshot(const NetArgs& a);
    void OnPlayerLeft(const NetArgs& a);
    void OnRemoteInstantiate(const NetArgs& a);
    void NoteRoomViewId(int id);
    void OnRemoteRpc(const NetArgs& a);
    void OnRemoteStream(const NetArgs& a);
    void OnPropertiesMessage(const std::string& type, const NetArgs& a);
    void PublishRoomList();
    void LeftRoom();
    bool Matchmake(MatchRequest request, Pending pending);
    // Whether there is a room for WHAT; without one WHAT is logged once until the next room, not each time it is
    // asked (a held button, a call made every frame).
    bool RequireRoom(const char* what) const;
    GameObject* Spawn(int ownerActor, int viewId, const std::string& templateName, Vector3 position, float rotation,
                      const NetArgs& data);
    void DestroyInstantiated(std::function<bool(const NetworkView&)> which);
    void SendStreams();
    void SyncTime();
    bool ViewIdTaken(int id) const;
    int64_t LocalMillis() const;
    void Notify(const std::function<void(RoomCallbacks&)>& f);

    std::unique_ptr<Transport> transport_;
    ClientState state_ = ClientState::PeerCreated;
    std::string version_, nickName_;
    Pending pending_ = Pending::None;
    std::vector<std::pair<std::string, RoomInfo>> lobbyRooms_; // by room id, in the server's order
    std::vector<RoomInfo> roomList_;
    std::optional<Room> room_;
    mutable std::set<std::string> refusedWithoutRoom_;
    int localActor_ = 0;
    // Weak: a view whose object never woke (a dialog built hidden) is destroyed without its OnDestroy, and must
    // not be reached afterwards.
    std::map<int, WeakRef<NetworkView>> views_;
    int nextViewId_ = 1, nextRoomViewId_ = 1;
    std::deque<TransportEvent> incoming_;
    int loadCountAtLevelLoad_ = -1;
    std::vector<RoomCallbacks*> callbacks_;
    int64_t clockOffsetMs_ = 0;
    int playersInRooms_ = 0; // the room's last report
    double streamClock_ = 0.0, timeSyncClock_ = 0.0;
};

} // namespace engine::net
