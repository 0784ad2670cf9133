/*
 * Runs a room service inside the process: one State holds the clients, the rooms and the fault
 * settings, and each HubTransport is one client's handle onto it. A call changes State at once,
 * but what it has to tell a client waits in that client's inbox until the client polls. Rooms
 * reach those inboxes through the callback they are built with, so room messages pass through the
 * same delay and loss as the rest. Calls that can change a room end with SyncLobby, which removes
 * emptied rooms and publishes the changes.
 */
#include "platform/net/MemoryHub.h"

#include "platform/net/HubRoom.h"
#include "platform/net/Protocol.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <random>
#include <utility>

namespace engine::net {

namespace {

// The hold and the stream mark are fixed when the message is queued, so changing the faults later
// does not touch what is already waiting.
struct Pending {
    TransportEvent event;
    int hold = 0;
    bool stream = false;
};

// Lives from NewClient until its transport is destroyed, not just while connected: a dropped
// client must still be able to poll its Disconnected event and connect again. An empty roomId
// means that it is in no room.
struct HubClient {
    bool connected = false;
    bool inLobby = false;
    std::string version, name;
    std::string roomId;
    std::deque<Pending> inbox;
    double rateTokens = kMessageBurst;
    int64_t rateAt = 0;
    bool rateNoticeSent = false;
};

TransportEvent Event(TransportEvent::Kind kind, std::string type = {}, NetArgs payload = {}, int code = 0,
                     std::string message = {}) {
    TransportEvent e;
    e.kind = kind;
    e.type = std::move(type);
    e.payload = std::move(payload);
    e.code = code;
    e.message = std::move(message);
    return e;
}

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// These methods take no lock themselves. The public entry points hold the mutex for the whole
// call, and since std::mutex is not recursive, locking again in here would deadlock.
struct MemoryHub::State {
    mutable std::mutex mutex;
    std::map<int, HubClient> clients;
    std::map<std::string, std::unique_ptr<HubRoom>> rooms;
    int nextClient = 1;
    int nextRoom = 1;
    bool online = true;
    Faults faults;
    std::mt19937 rng;
    std::function<int64_t()> clock = SteadyMs;

    // Queues an event for one client, applying the faults. An unknown id is ignored, because a
    // client may have been erased by the time something is sent to it.
    void Push(int clientId, TransportEvent e, bool stream = false) {
        auto it = clients.find(clientId);
        if (it == clients.end()) return;
        std::deque<Pending>& inbox = it->second.inbox;
        // The chance is tested before the draw, so runs without stream loss take no number from
        // rng here and their later draws stay the same.
        if (stream && faults.streamDropChance > 0.0 &&
            std::uniform_real_distribution<double>(0.0, 1.0)(rng) < faults.streamDropChance)
            return;
        const int hold = faults.delayPollsMax > faults.delayPolls
                             ? std::uniform_int_distribution<int>(faults.delayPolls, faults.delayPollsMax)(rng)
                             : faults.delayPolls;
        Pending p{std::move(e), hold, stream};
        // Only two neighbouring stream updates may swap, on an even draw. With a call and then
        // update A queued, update B may land between them but never ahead of the call.
        if (stream && faults.reorderStreams && !inbox.empty() && inbox.back().stream &&
            std::uniform_int_distribution<int>(0, 1)(rng) == 1) {
            inbox.insert(inbox.end() - 1, std::move(p));
            return;
        }
        inbox.push_back(std::move(p));
    }

    // The callback keeps a plain pointer to this State. That holds because the rooms that store it
    // are owned by the same State and cannot outlive it.
    HubRoom::Deliver Deliverer() {
        return [this](int clientId, const std::string& type, NetArgs payload, bool stream) {
            Push(clientId, Event(TransportEvent::Kind::RoomMessage, type, std::move(payload)), stream);
        };
    }

    // Lobby members hear about every room of their version whose listing changed or that is gone.
    void SyncLobby() {
        for (auto it = rooms.begin(); it != rooms.end();) {
            HubRoom& room = *it->second;
            // An emptied room is announced as gone and erased in this pass, so its last listing
            // change is not published as well.
            const bool gone = room.empty();
            if (gone || room.TakeListingChanged()) {
                for (auto& [id, c] : clients)
                    if (c.inLobby && c.version == room.version())
                        Push(id, gone ? Event(TransportEvent::Kind::LobbyMessage, "-", {room.id()})
                                      : Event(TransportEvent::Kind::LobbyMessage, "+", {room.id(), room.Listing()}));
            }
            it = gone ? rooms.erase(it) : std::next(it);
        }
        // Counted after the erasing pass and summed per version: rooms of 2 and 3 members sharing
        // a version are both told 5, while other versions keep their own total.
        std::map<std::string, int> playersInRooms;
        for (auto& [id, room] : rooms)
            playersInRooms[room->version()] += room->memberCount();
        for (auto& [id, room] : rooms)
            room->TellPlayersInRooms(playersInRooms[room->version()]);
    }

    HubRoom* RoomOf(const HubClient& c) {
        auto it = rooms.find(c.roomId);
        return it == rooms.end() ? nullptr : it->second.get();
    }

    // May leave an empty room in the map; the caller's SyncLobby removes it. Without a room this
    // does nothing but clear the id.
    void LeaveRoom(int clientId, HubClient& c) {
        if (HubRoom* room = RoomOf(c)) room->Leave(clientId, clock());
        c.roomId.clear();
    }

    // Ends a connection from either side. A client that is not connected is left alone, so a
    // second drop queues no second Disconnected event.
    void Drop(int clientId, DisconnectCause cause) {
        auto it = clients.find(clientId);
        if (it == clients.end() || !it->second.connected) return;
        HubClient& c = it->second;
        LeaveRoom(clientId, c);
        c.connected = c.inLobby = false;
        // Undelivered messages die with the connection. Clearing must come after leaving the room,
        // which may queue more, and before the push below, or the Disconnected event would be lost
        // too.
        c.inbox.clear();
        Push(clientId, Event(TransportEvent::Kind::Disconnected, {}, {}, static_cast<int>(cause)));
        SyncLobby();
    }

    HubRoom* FindRoom(const std::string& version, const std::string& name) {
        for (auto& [id, room] : rooms)
            if (room->version() == version && room->name() == name) return room.get();
        return nullptr;
    }

    // The room server's random-or-create: the rooms made for requests of one version, player limit and
    // expected listed properties are shared; the mutex makes the find-or-make one step.
    HubRoom* RandomOrCreate(HubClient& c, const MatchRequest& r, int& refusal) {
        // Properties is a sorted map, so the order in which a caller filled in the expected values
        // does not change the key.
        const std::string key = c.version + '\n' + PackValues({NetValue(r.expected), r.options.maxPlayers});
        for (auto& [id, candidate] : rooms)
            if (candidate->matchKey() == key && candidate->open() && !candidate->full()) return candidate.get();
        MatchRequest create = r;
        // Checked only when a room has to be made. With mode = 2 expected, "mode" must be listed
        // and the custom properties must set it to 2; otherwise the new room would not satisfy the
        // very request that made it.
        for (const auto& [k, want] : r.expected) {
            const auto& listed = r.options.listedProperties;
            const auto has = r.options.customProperties.find(k);
            if (std::find(listed.begin(), listed.end(), k) == listed.end() || has == r.options.customProperties.end() ||
                !(has->second == want)) {
                refusal = kMatchBadOption;
                return nullptr;
            }
        }
        // The id keeps shared rooms apart by name: a request named "duel" that gets id R7 makes
        // "duel-R7".
        const std::string id = "R" + std::to_string(nextRoom++);
        create.roomName = r.roomName + "-" + id;
        return rooms.emplace(id, std::make_unique<HubRoom>(id, c.version, create, Deliverer(), key))
            .first->second.get();
    }

    void Matchmake(int clientId, HubClient& c, const MatchRequest& r) {
        using M = MatchRequest::Method;
        auto fail = [&](int code, std::string why) {
            Push(clientId, Event(TransportEvent::Kind::MatchFailed, {}, {}, code, std::move(why)));
        };
        if (!c.connected) return fail(kMatchUnreachable, "not connected");
        // The old room is left before the search, so a request that then fails leaves the client
        // in no room.
        if (!c.roomId.empty()) LeaveRoom(clientId, c);
        HubRoom* room = nullptr;
        if (r.method == M::JoinRandom) {
            // The first fit in map order wins. Ids sort as text, so R10 is tried before R2 and the
            // oldest room is not preferred.
            for (auto& [id, candidate] : rooms)
                if (candidate->version() == c.version && candidate->open() && !candidate->full() &&
                    candidate->Matches(r.expected, r.expectedMaxPlayers)) {
                    room = candidate.get();
                    break;
                }
            if (!room) return fail(kMatchNoRoom, "no match found");
        } else if (r.method == M::JoinRandomOrCreate) {
            int refusal = 0;
            room = RandomOrCreate(c, r, refusal);
            if (!room) return fail(refusal, "bad room option: expected");
        } else {
            // Create needs the name to be free and Join needs it to be taken. A method that is
            // neither enters the room if it exists and makes it if not; an existing room must also
            // be open and have space.
            room = FindRoom(c.version, r.roomName);
            if (r.method == M::Create && room) return fail(kMatchNameTaken, "a room of that name exists");
            if (r.method == M::Join && !room) return fail(kMatchNoRoom, "no room of that name");
            if (!room) {
                const std::string id = "R" + std::to_string(nextRoom++);
                room = rooms.emplace(id, std::make_unique<HubRoom>(id, c.version, r, Deliverer())).first->second.get();
            } else if (!room->open() || room->full()) {
                return fail(kMatchRoomClosed, "room full or closed");
            }
        }
        c.roomId = room->id();
        room->Join(clientId, c.name, clock());
    }

    // The server's limits: size per message, and a token bucket of messages per client (told once
    // when it runs dry, again only after it has filled up to half).
    bool Admit(int clientId, HubClient& c, const std::string& type, size_t bytes) {
        const int64_t now = clock();
        // Refills by elapsed time, capped at the burst: 250 ms add a quarter of
        // kMaxMessagesPerSecond. A clock that stands still or steps back adds nothing.
        if (now > c.rateAt) {
            c.rateTokens = std::min<double>(kMessageBurst, c.rateTokens + static_cast<double>(now - c.rateAt) *
                                                                              kMaxMessagesPerSecond / 1000.0);
            c.rateAt = now;
        }
        // An oversized message is refused before the bucket is looked at, so it costs no token and
        // gets a notice every time.
        if (bytes > kMaxMessageBytes) {
            Push(clientId, Event(TransportEvent::Kind::RoomMessage, "refused", {type, "too large"}));
            return false;
        }
        if (c.rateTokens < 1.0) {
            if (!std::exchange(c.rateNoticeSent, true))
                Push(clientId, Event(TransportEvent::Kind::RoomMessage, "refused", {type, "rate limit"}));
            return false;
        }
        c.rateTokens -= 1.0;
        // Measured after paying for this message. Until this clears the flag, further rate
        // refusals stay silent, so a client hovering around empty is not flooded with notices.
        if (c.rateTokens >= kMessageBurst / 2.0) c.rateNoticeSent = false;
        return true;
    }
};

namespace {

// Shares ownership of State, so a client goes on working after the MemoryHub object itself is
// gone.
class HubTransport final : public Transport {
  public:
    HubTransport(std::shared_ptr<MemoryHub::State> s, int id) : s_(std::move(s)), id_(id) {}
    // Leaves the room first so that the other members learn of it, then erases the client, so that
    // SyncLobby queues nothing more for it.
    ~HubTransport() override {
        std::lock_guard lock(s_->mutex);
        if (auto it = s_->clients.find(id_); it != s_->clients.end()) {
            s_->LeaveRoom(id_, it->second);
            s_->clients.erase(it);
            s_->SyncLobby();
        }
    }

    void Connect(const std::string& version, const std::string& playerName) override {
        std::lock_guard lock(s_->mutex);
        HubClient& c = s_->clients[id_];
        if (!s_->online) {
            s_->Push(id_, Event(TransportEvent::Kind::ConnectFailed, {}, {}, 0, "server unreachable"));
            return;
        }
        c.connected = true;
        c.version = version;
        c.name = playerName;
        s_->Push(id_, Event(TransportEvent::Kind::Connected));
    }

    void Disconnect() override {
        std::lock_guard lock(s_->mutex);
        s_->Drop(id_, DisconnectCause::ClientRequest);
    }

    // Sends the complete list first and single changes from then on. Both happen under one lock,
    // so no change can fall between them. Full and closed rooms are listed too.
    void JoinLobby() override {
        std::lock_guard lock(s_->mutex);
        HubClient& c = s_->clients[id_];
        if (!c.connected) return;
        c.inLobby = true;
        s_->Push(id_, Event(TransportEvent::Kind::LobbyJoined));
        NetArgs listings;
        for (auto& [id, room] : s_->rooms)
            if (room->version() == c.version) listings.push_back(room->Listing());
        s_->Push(id_, Event(TransportEvent::Kind::LobbyMessage, "rooms", std::move(listings)));
    }

    void LeaveLobby() override {
        std::lock_guard lock(s_->mutex);
        s_->clients[id_].inLobby = false;
    }

    void Matchmake(const MatchRequest& request) override {
        std::lock_guard lock(s_->mutex);
        s_->Matchmake(id_, s_->clients[id_], request);
        s_->SyncLobby();
    }

    // Bytes sent outside a room vanish without a notice and cost no token. The sync afterwards is
    // needed because handling a message may change the room's listing.
    void SendBytes(const std::string& type, const std::string& bytes) override {
        std::lock_guard lock(s_->mutex);
        HubClient& c = s_->clients[id_];
        HubRoom* room = s_->RoomOf(c);
        if (!room || !s_->Admit(id_, c, type, bytes.size())) return;
        room->Handle(id_, type, bytes, s_->clock());
        s_->SyncLobby();
    }

    void LeaveRoom() override {
        std::lock_guard lock(s_->mutex);
        HubClient& c = s_->clients[id_];
        if (c.roomId.empty()) return;
        s_->LeaveRoom(id_, c);
        s_->Push(id_, Event(TransportEvent::Kind::RoomLeft));
        s_->SyncLobby();
    }

    // Works while disconnected as well, which is how ConnectFailed and Disconnected arrive.
    void Poll(std::vector<TransportEvent>& out) override {
        std::lock_guard lock(s_->mutex);
        std::deque<Pending>& inbox = s_->clients[id_].inbox;
        // Every waiting message counts down, but only the front may leave. With holds 3 and 1 the
        // second is ready after one poll, yet both arrive on the third, in their order.
        for (Pending& p : inbox)
            if (p.hold > 0) --p.hold;
        while (!inbox.empty() && inbox.front().hold <= 0) {
            out.push_back(std::move(inbox.front().event));
            inbox.pop_front();
        }
    }

  private:
    std::shared_ptr<MemoryHub::State> s_;
    int id_;
};

} // namespace

// The constructor is private, so make_shared cannot reach it. The seed fixes the sequence of fault
// draws; which message gets which draw still depends on the order of the calls.
std::shared_ptr<MemoryHub> MemoryHub::Create(uint32_t seed) {
    std::shared_ptr<MemoryHub> hub(new MemoryHub());
    hub->state_ = std::make_shared<State>();
    hub->state_->rng.seed(seed);
    return hub;
}

MemoryHub::~MemoryHub() = default;

std::unique_ptr<Transport> MemoryHub::NewClient() {
    std::lock_guard lock(state_->mutex);
    const int id = state_->nextClient++;
    state_->clients[id];
    return std::make_unique<HubTransport>(state_, id);
}

void MemoryHub::SetFaults(const Faults& faults) {
    std::lock_guard lock(state_->mutex);
    state_->faults = faults;
}

// The function runs with the mutex held, so it must not call back into the hub.
void MemoryHub::SetClock(std::function<int64_t()> nowMs) {
    std::lock_guard lock(state_->mutex);
    state_->clock = std::move(nowMs);
}

void MemoryHub::DropClient(int clientId) {
    std::lock_guard lock(state_->mutex);
    state_->Drop(clientId, DisconnectCause::ServerLost);
}

void MemoryHub::SetOnline(bool online) {
    std::lock_guard lock(state_->mutex);
    state_->online = online;
    // Drop keeps the entries in clients, which is what makes it possible to call it while
    // iterating over them.
    if (!online)
        for (auto& [id, c] : state_->clients)
            state_->Drop(id, DisconnectCause::ServerLost);
}

int MemoryHub::RoomCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->rooms.size());
}

// Names are unique only within a version. If two versions use the same name, the room whose id
// sorts first answers.
int MemoryHub::MasterOf(const std::string& roomName) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& [id, room] : state_->rooms)
        if (room->name() == roomName) return room->masterActor();
    return 0;
}

int MemoryHub::ClientCount() const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const auto& [id, c] : state_->clients)
        n += c.connected ? 1 : 0;
    return n;
}

} // namespace engine::net
