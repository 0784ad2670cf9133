#include "platform/net/RoomService.h"

#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/OutgoingPacer.h"
#include "platform/net/ViewIds.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine::net {
namespace {

thread_local std::function<std::unique_ptr<Transport>()> transportFactory;
constexpr int kSceneViewIds = 100; // 1..99 are set by scenes; room objects take 100..999

} // namespace

RoomService& RoomService::Get() { return World::Current().Service<RoomService>(); }

void RoomService::SetTransportFactory(std::function<std::unique_ptr<Transport>()> factory) {
    transportFactory = std::move(factory);
}

RoomService::RoomService() {
    World::Current().AddSystem(
        FramePhase::Input, [this] { Poll(); }, 100);
    World::Current().AddSystem(
        FramePhase::Animate, [this] { SendStreams(); }, 1000);
}

// No World::Current() here: the world is being torn down.
RoomService::~RoomService() = default;

void RoomService::UseTransport(std::unique_ptr<Transport> transport) {
    transport_ = PaceOutgoing(std::move(transport));
    incoming_.clear();
    room_.reset();
    state_ = ClientState::PeerCreated;
}

void RoomService::Notify(const std::function<void(RoomCallbacks&)>& f) {
    // A callback may register or remove targets: walk a copy, skip the removed.
    const std::vector<RoomCallbacks*> targets = callbacks_;
    for (RoomCallbacks* t : targets)
        if (std::find(callbacks_.begin(), callbacks_.end(), t) != callbacks_.end()) f(*t);
}

void RoomService::AddCallbackTarget(RoomCallbacks* target) {
    if (std::find(callbacks_.begin(), callbacks_.end(), target) == callbacks_.end()) callbacks_.push_back(target);
}

void RoomService::RemoveCallbackTarget(RoomCallbacks* target) { std::erase(callbacks_, target); }

bool RoomService::ConnectUsingSettings(const std::string& gameVersion) {
    if (!transport_ && transportFactory) UseTransport(transportFactory());
    if (!transport_) {
        Log::Error("room service: no transport configured");
        Notify([](RoomCallbacks& c) { c.OnConnectionFailed("no transport configured"); });
        return false;
    }
    if (IsConnected() || state_ == ClientState::ConnectingToMasterServer) return false;
    version_ = gameVersion;
    state_ = ClientState::ConnectingToMasterServer;
    transport_->Connect(version_, nickName_);
    return true;
}

void RoomService::Disconnect() {
    if (!transport_ || state_ == ClientState::Disconnected || state_ == ClientState::PeerCreated) return;
    state_ = ClientState::Disconnecting;
    transport_->Disconnect();
}

bool RoomService::IsConnected() const {
    switch (state_) {
    case ClientState::PeerCreated:
    case ClientState::ConnectingToMasterServer:
    case ClientState::Disconnecting:
    case ClientState::Disconnected:
        return false;
    default:
        return true;
    }
}

bool RoomService::JoinLobby() {
    if (state_ != ClientState::ConnectedToMasterServer) {
        Log::Warn("room service: cannot join the lobby in state {}", ConnectionStateDetailed());
        return false;
    }
    state_ = ClientState::JoiningLobby;
    transport_->JoinLobby();
    return true;
}

bool RoomService::Matchmake(MatchRequest request, Pending pending) {
    if (state_ != ClientState::ConnectedToMasterServer && state_ != ClientState::JoinedLobby) {
        Log::Warn("room service: cannot join a room in state {}", ConnectionStateDetailed());
        return false;
    }
    request.version = version_;
    request.playerName = nickName_;
    pending_ = pending;
    state_ = ClientState::Joining;
    transport_->Matchmake(request);
    return true;
}

bool RoomService::CreateRoom(const std::string& name, const RoomOptions& options) {
    return Matchmake({MatchRequest::Method::Create, name, options, {}, 0, {}, {}}, Pending::Create);
}

bool RoomService::JoinRoom(const std::string& name) {
    return Matchmake({MatchRequest::Method::Join, name, {}, {}, 0, {}, {}}, Pending::Join);
}

bool RoomService::JoinRandomRoom(const Properties& expected, int expectedMaxPlayers) {
    return Matchmake({MatchRequest::Method::JoinRandom, {}, {}, expected, expectedMaxPlayers, {}, {}},
                     Pending::JoinRandom);
}

bool RoomService::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return Matchmake({MatchRequest::Method::JoinOrCreate, name, options, {}, 0, {}, {}}, Pending::JoinOrCreate);
}

bool RoomService::JoinRandomOrCreateRoom(const Properties& expected, const RoomOptions& options,
                                         const std::string& namePrefix) {
    return Matchmake(
        {MatchRequest::Method::JoinRandomOrCreate, namePrefix, options, expected, options.maxPlayers, {}, {}},
        Pending::JoinRandomOrCreate);
}

bool RoomService::LeaveRoom() {
    if (!room_) return false;
    state_ = ClientState::Leaving;
    transport_->LeaveRoom();
    return true;
}

bool RoomService::RequireRoom(const char* what) const {
    if (room_) return true;
    if (refusedWithoutRoom_.insert(what).second)
        Log::Warn("room service: {} needs a room; dropped (and again, unlogged, until the next room)", what);
    return false;
}

const Player* RoomService::LocalPlayer() const { return room_ ? room_->Find(localActor_) : nullptr; }

const Player* RoomService::MasterClient() const { return room_ ? room_->Find(room_->masterActor) : nullptr; }

const Player* RoomService::PlayerNext(int actor) const {
    if (!room_ || room_->players.empty()) return nullptr;
    for (const Player& p : room_->players)
        if (p.actorNumber > actor) return &p;
    return &room_->players.front();
}

bool RoomService::SetMasterClient(int actor) {
    if (!RequireRoom("SetMasterClient") || !IsMasterClient() || !room_->Find(actor)) return false;
    transport_->Send("master", {actor});
    return true;
}

bool RoomService::SetRoomOpen(bool open) {
    if (!RequireRoom("SetRoomOpen")) return false;
    if (!IsMasterClient()) {
        Log::Warn("room service: only the master client opens or closes the room");
        return false;
    }
    room_->open = open;
    transport_->Send("open", {open});
    return true;
}

bool RoomService::SetRoomProperties(const Properties& change, const std::optional<Properties>& expected) {
    if (!RequireRoom("SetRoomProperties")) return false;
    transport_->Send("props", {change, expected ? NetValue(*expected) : NetValue()});
    if (expected) return true;
    ApplyProperties(room_->properties, change);
    Notify([&](RoomCallbacks& c) { c.OnRoomPropertiesUpdate(change, localActor_); });
    return true;
}

bool RoomService::SetPlayerProperties(int actor, const Properties& change, const std::optional<Properties>& expected) {
    if (!RequireRoom("SetPlayerProperties")) return false;
    Player* target = room_->Find(actor);
    if (!target || (actor != localActor_ && !IsMasterClient())) {
        Log::Warn("room service: may not set the properties of player {}", actor);
        return false;
    }
    transport_->Send("pprops", {actor, change, expected ? NetValue(*expected) : NetValue()});
    if (expected) return true;
    ApplyProperties(target->properties, change);
    const Player copy = *target;
    Notify([&](RoomCallbacks& c) { c.OnPlayerPropertiesUpdate(copy, change, localActor_); });
    return true;
}

namespace {
thread_local std::function<int64_t()> localClock;
} // namespace

void RoomService::SetLocalClock(std::function<int64_t()> nowMs) { localClock = std::move(nowMs); }

int64_t RoomService::LocalMillis() const {
    if (localClock) return localClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t RoomService::ServerMillis() const { return LocalMillis() + clockOffsetMs_; }

void RoomService::SyncTime() {
    timeSyncClock_ = 0.0;
    transport_->Send("time", {LocalMillis()});
}

bool RoomService::LoadLevel(const std::string& scene) {
    if (!SceneManager::HasScene(scene)) {
        Log::Error("room service: no scene \"{}\" to load", scene);
        return false;
    }
    isMessageQueueRunning = false;
    loadCountAtLevelLoad_ = SceneManager::LoadCount();
    return SceneManager::LoadScene(scene);
}

void RoomService::Poll() {
    if (loadCountAtLevelLoad_ >= 0 && SceneManager::LoadCount() > loadCountAtLevelLoad_) {
        loadCountAtLevelLoad_ = -1;
        isMessageQueueRunning = true;
    }
    if (!transport_) return;
    std::vector<TransportEvent> events;
    transport_->Poll(events);
    for (TransportEvent& e : events)
        incoming_.push_back(std::move(e));
    while (isMessageQueueRunning && !incoming_.empty()) {
        TransportEvent e = std::move(incoming_.front());
        incoming_.pop_front();
        Handle(e);
    }
    if (room_ && (timeSyncClock_ += Time::unscaledDeltaTime) >= 5.0) SyncTime();
}

void RoomService::Handle(TransportEvent& e) {
    using K = TransportEvent::Kind;
    switch (e.kind) {
    case K::Connected:
        state_ = ClientState::ConnectedToMasterServer;
        Notify([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
        break;
    case K::ConnectFailed:
        state_ = ClientState::Disconnected;
        Log::Warn("room service: connection failed: {}", e.message);
        Notify([&](RoomCallbacks& c) { c.OnConnectionFailed(e.message); });
        Notify([](RoomCallbacks& c) { c.OnDisconnected(DisconnectCause::ConnectFailed); });
        break;
    case K::Disconnected: {
        const bool wasIn = room_.has_value();
        room_.reset();
        lobbyRooms_.clear();
        roomList_.clear();
        state_ = ClientState::Disconnected;
        const auto cause = static_cast<DisconnectCause>(e.code);
        if (cause != DisconnectCause::ClientRequest)
            Log::Warn("room service: disconnected ({}){}", DisconnectCauseName(cause), wasIn ? " while in a room" : "");
        Notify([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
        break;
    }
    case K::LobbyJoined:
        state_ = ClientState::JoinedLobby;
        lobbyRooms_.clear();
        Notify([](RoomCallbacks& c) { c.OnJoinedLobby(); });
        break;
    case K::LobbyMessage:
        if (state_ == ClientState::JoinedLobby) HandleLobby(e.type, e.payload);
        break;
    case K::MatchFailed: {
        const Pending failed = std::exchange(pending_, Pending::None);
        if (state_ == ClientState::Joining) state_ = ClientState::ConnectedToMasterServer;
        Log::Info("room service: matchmaking refused ({}): {}", e.code, e.message);
        Notify([&](RoomCallbacks& c) {
            if (failed == Pending::Create)
                c.OnCreateRoomFailed(e.code, e.message);
            else if (failed == Pending::JoinRandom || failed == Pending::JoinRandomOrCreate)
                c.OnJoinRandomFailed(e.code, e.message);
            else
                c.OnJoinRoomFailed(e.code, e.message);
        });
        break;
    }
    case K::RoomMessage:
        HandleRoom(e.type, e.payload);
        break;
    case K::RoomLeft:
        LeftRoom();
        break;
    }
}

void RoomService::LeftRoom() {
    if (!room_) return;
    DestroyInstantiated([](const NetworkView&) { return true; });
    room_.reset();
    localActor_ = 0;
    playersInRooms_ = 0;
    state_ = ClientState::ConnectedToMasterServer;
    Notify([](RoomCallbacks& c) { c.OnLeftRoom(); });
    // Back on the master server, as after connecting: a pending lobby join or room join goes on.
    if (state_ == ClientState::ConnectedToMasterServer) Notify([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
}

void RoomService::HandleLobby(const std::string& type, const NetArgs& a) {
    auto parse = [](const NetValue& v, std::string& id, RoomInfo& info) {
        const Properties& m = v.AsMap();
        auto get = [&](const Properties& from, const char* key) -> const NetValue* {
            auto it = from.find(key);
            return it == from.end() ? nullptr : &it->second;
        };
        const NetValue *rid = get(m, "roomId"), *clients = get(m, "clients"), *max = get(m, "maxClients"),
                       *meta = get(m, "metadata");
        if (!rid || rid->type() != NetType::String || !clients || !clients->IsNumber() || !meta ||
            meta->type() != NetType::Map)
            return false;
        const NetValue *name = get(meta->AsMap(), "roomName"), *open = get(meta->AsMap(), "open"),
                       *listed = get(meta->AsMap(), "listed");
        if (!name || name->type() != NetType::String) return false;
        id = rid->AsString();
        info.name = name->AsString();
        info.playerCount = clients->AsInt();
        info.maxPlayers = max ? max->AsInt() : 0;
        info.open = open && open->AsBool();
        info.properties = listed ? listed->AsMap() : Properties{};
        return true;
    };
    auto upsert = [&](const NetValue& v) {
        std::string id;
        RoomInfo info;
        if (!parse(v, id, info)) {
            Log::Warn("room service: lobby sent a malformed room listing");
            return;
        }
        auto it = std::find_if(lobbyRooms_.begin(), lobbyRooms_.end(), [&](const auto& r) { return r.first == id; });
        if (it == lobbyRooms_.end())
            lobbyRooms_.emplace_back(id, std::move(info));
        else
            it->second = std::move(info);
    };
    if (type == "rooms") {
        lobbyRooms_.clear();
        for (const NetValue& v : a)
            upsert(v);
    } else if (type == "+" && a.size() == 2) {
        upsert(a[1]);
    } else if (type == "-" && a.size() == 1) {
        std::erase_if(lobbyRooms_, [&](const auto& r) { return r.first == a[0].AsString(); });
    } else {
        Log::Warn("room service: unknown lobby message \"{}\"", type);
        return;
    }
    PublishRoomList();
}

int RoomService::CountOfPlayersInRooms() const {
    if (room_) return playersInRooms_;
    if (!InLobby()) return 0;
    int count = 0;
    for (const auto& [id, info] : lobbyRooms_)
        count = SaturatingAdd(count, info.playerCount);
    return count;
}

void RoomService::PublishRoomList() {
    roomList_.clear();
    for (const auto& [id, info] : lobbyRooms_)
        roomList_.push_back(info);
    Notify([&](RoomCallbacks& c) { c.OnRoomListUpdate(roomList_); });
}

int RoomService::AllocateViewID() {
    if (!RequireRoom("AllocateViewID")) return 0;
    for (int tries = 0; tries < kViewIdsPerActor - 1; ++tries) {
        const int id = localActor_ * kViewIdsPerActor + nextViewId_;
        nextViewId_ = nextViewId_ % (kViewIdsPerActor - 1) + 1;
        if (!ViewIdTaken(id)) return id;
    }
    Log::Error("room service: no free view id");
    return 0;
}

int RoomService::AllocateRoomViewID() {
    if (!RequireRoom("AllocateRoomViewID")) return 0;
    for (int tries = 0; tries < kViewIdsPerActor - kSceneViewIds; ++tries) {
        const int id = kSceneViewIds + (nextRoomViewId_ - 1) % (kViewIdsPerActor - kSceneViewIds);
        ++nextRoomViewId_;
        if (!ViewIdTaken(id)) return id;
    }
    Log::Error("room service: no free room view id");
    return 0;
}

// The server holds every room object until it is destroyed through the room, also one whose copies are gone: a
// master taking over goes on after the last room view id it has seen, not from its own start.
void RoomService::NoteRoomViewId(int id) {
    if (id < kSceneViewIds || id >= kViewIdsPerActor) return;
    nextRoomViewId_ = std::max(nextRoomViewId_, id - kSceneViewIds + 2);
}

bool RoomService::ViewIdTaken(int id) const {
    const auto it = views_.find(id);
    return it != views_.end() && it->second;
}

void RoomService::RegisterView(NetworkView* view) {
    WeakRef<NetworkView>& slot = views_[view->viewID()];
    if (slot && slot.get() != view) {
        Log::Warn("room service: view id {} already in use", view->viewID());
        return;
    }
    slot = view;
}

void RoomService::UnregisterView(NetworkView* view) {
    auto it = views_.find(view->viewID());
    if (it != views_.end() && (!it->second || it->second.get() == view)) views_.erase(it);
}

NetworkView* RoomService::FindView(int viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.get();
}

} // namespace engine::net
