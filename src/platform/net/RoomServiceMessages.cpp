// The room's messages as the room service takes them: membership, master, properties, time.
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"

#include <algorithm>
#include <utility>

namespace engine::net {
namespace {

bool IsInt(const NetValue& v) { return v.type() == NetType::Int; }
bool IsMap(const NetValue& v) { return v.type() == NetType::Map; }

// A player travels as an array of exactly three values: actor number, name and property map. out
// is written only after all three have the right type, so a false result leaves it as it was.
// isLocal is not on the wire; OnRoomSnapshot sets it for its own player.
bool ParsePlayer(const NetValue& v, Player& out) {
    const NetArgs& p = v.AsArray();
    if (p.size() != 3 || !IsInt(p[0]) || p[1].type() != NetType::String || !IsMap(p[2])) return false;
    out.actorNumber = p[0].AsInt();
    out.name = p[1].AsString();
    out.properties = p[2].AsMap();
    return true;
}

} // namespace

// Sorts a room message to its handler by type. The branches change room_ before they call Notify,
// so a callback that asks the service already reads the new state. A message whose shape does not
// fit is logged and dropped, and the room stays as it was.
void RoomService::HandleRoom(const std::string& type, const NetArgs& a) {
    auto malformed = [&] { Log::Warn("room service: malformed \"{}\" from the room, dropped", type); };
    // The snapshot has to be tested before the check for a room, because it is the message that
    // makes the room.
    if (type == "room") return OnRoomSnapshot(a);
    if (!room_) return; // a message of a room already left
    if (type == "enter") {
        Player p;
        // An actor number already in the list is turned away too: Find returns the first match, so
        // a second entry with that number could never be reached.
        if (!ParsePlayer(NetValue(a), p) || room_->Find(p.actorNumber)) return malformed();
        // Appending keeps the list ordered without a sort, since actor numbers follow the server's
        // join order.
        room_->players.push_back(p);
        Notify([&](RoomCallbacks& c) { c.OnPlayerEnteredRoom(p); });
    } else if (type == "leave") {
        if (a.size() != 2 || !IsInt(a[0]) || !IsInt(a[1])) return malformed();
        OnPlayerLeft(a);
    } else if (type == "master") {
        if (a.size() != 1 || !IsInt(a[0]) || !room_->Find(a[0].AsInt())) return malformed();
        room_->masterActor = a[0].AsInt();
        // A copy, so the callbacks keep a valid player even if one of them changes the room or its
        // player list.
        const Player master = *room_->Find(room_->masterActor);
        Notify([&](RoomCallbacks& c) { c.OnMasterClientSwitched(master); });
    } else if (type == "props" || type == "pprops") {
        OnPropertiesMessage(type, a);
    } else if (type == "propsfail") {
        if (a.size() != 2 || !IsInt(a[0])) return malformed();
        Log::Info("room service: a conditional property change was refused: {}", a[1].AsString());
        Notify([&](RoomCallbacks& c) { c.OnPropertiesChangeFailed(a[0].AsInt()); });
    } else if (type == "open") {
        if (a.size() != 1 || a[0].type() != NetType::Bool) return malformed();
        room_->open = a[0].AsBool();
    } else if (type == "rpc") {
        OnRemoteRpc(a);
    } else if (type == "inst") {
        OnRemoteInstantiate(a);
    } else if (type == "destroy") {
        if (a.size() != 1 || !IsInt(a[0])) return malformed();
        if (NetworkView* v = FindView(a[0].AsInt())) engine::Destroy(v->gameObject());
    } else if (type == "stream") {
        OnRemoteStream(a);
    } else if (type == "event") {
        if (a.size() != 4 || !IsInt(a[0]) || !IsInt(a[2])) return malformed();
        // The sender comes first on the wire and last in the callback, after code and content.
        Notify([&](RoomCallbacks& c) { c.OnEvent(a[2].AsInt(), a[3], a[0].AsInt()); });
    } else if (type == "refused") {
        Log::Warn("room service: the server refused \"{}\": {}", a.empty() ? "" : a[0].AsString(),
                  a.size() < 2 ? "" : a[1].AsString());
    } else if (type == "count") {
        if (a.size() != 1 || !IsInt(a[0]) || a[0].AsInt64() < 0) return malformed();
        playersInRooms_ = a[0].AsInt();
    } else if (type == "time") {
        if (a.size() != 2 || !a[0].IsNumber() || !a[1].IsNumber()) return malformed();
        const int64_t now = LocalMillis();
        // a[0] is this client's own clock when it asked, a[1] the server's clock when it answered.
        // Sent at 1000, answered with 5000 and received at 1080, the round trip is 80 and the
        // offset 5000 + 40 - 1080 = 3960, which puts the server at 5040 now. A negative round trip
        // counts as 0.
        const int64_t rtt = std::max<int64_t>(0, now - a[0].AsInt64());
        clockOffsetMs_ = a[1].AsInt64() + rtt / 2 - now;
    } else {
        Log::Warn("room service: unknown message \"{}\" from the room", type);
    }
}

void RoomService::OnRoomSnapshot(const NetArgs& a) {
    // Nothing is taken from a snapshot of the wrong shape: later messages build on this state, so
    // the client leaves instead of going on with half a room.
    if (a.size() != 8 || !IsInt(a[0]) || a[1].type() != NetType::String || !IsInt(a[2]) ||
        a[3].type() != NetType::Bool || !IsMap(a[4]) || a[5].type() != NetType::Array || !IsInt(a[6]) ||
        !a[7].IsNumber()) {
        Log::Warn("room service: malformed room snapshot, leaving");
        transport_->LeaveRoom();
        return;
    }
    Room room;
    room.name = a[1].AsString();
    room.maxPlayers = a[2].AsInt();
    room.open = a[3].AsBool();
    room.properties = a[4].AsMap();
    room.masterActor = a[6].AsInt();
    // Must be set before the player loop, which compares each actor number with it to find the
    // local player.
    localActor_ = a[0].AsInt();
    for (const NetValue& v : a[5].AsArray()) {
        Player p;
        // A player entry that does not parse is skipped by itself; the rest of the snapshot still
        // counts.
        if (ParsePlayer(v, p)) {
            p.isLocal = p.actorNumber == localActor_;
            room.players.push_back(std::move(p));
        }
    }
    std::sort(room.players.begin(), room.players.end(),
              [](const Player& x, const Player& y) { return x.actorNumber < y.actorNumber; });
    room_ = std::move(room);
    refusedWithoutRoom_.clear();
    // A first estimate that ignores the travel time of the snapshot. A later "time" answer
    // replaces it with one that allows for half the round trip.
    clockOffsetMs_ = a[7].AsInt64() - LocalMillis();
    nextViewId_ = 1;
    state_ = ClientState::Joined;
    transport_->LeaveLobby();
    lobbyRooms_.clear();
    roomList_.clear();
    // Taken and cleared before the callbacks run, so a request made from a callback is not
    // overwritten here.
    const Pending joined = std::exchange(pending_, Pending::None);
    // The snapshot does not say whether a combined request joined or created, so being alone
    // decides. JoinOrCreate with one player reports OnCreatedRoom and then OnJoinedRoom; with
    // three players only OnJoinedRoom.
    const bool created =
        joined == Pending::Create ||
        ((joined == Pending::JoinOrCreate || joined == Pending::JoinRandomOrCreate) && room_->PlayerCount() == 1);
    for (auto& [id, view] : views_)
        if (view) view->ResetStreamOrder();
    SyncTime();
    if (created) Notify([](RoomCallbacks& c) { c.OnCreatedRoom(); });
    Notify([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

// a[0] is the player who left and a[1] the master from now on. If player 1 was master and [1, 2]
// arrives, the callbacks are OnPlayerLeftRoom for 1 and then OnMasterClientSwitched for 2. An
// actor not in the list ends the call before anything changes.
void RoomService::OnPlayerLeft(const NetArgs& a) {
    const int actor = a[0].AsInt();
    auto it = std::find_if(room_->players.begin(), room_->players.end(),
                           [&](const Player& p) { return p.actorNumber == actor; });
    if (it == room_->players.end()) return;
    // Copied before the erase, which destroys the entry the callbacks still need.
    const Player gone = *it;
    room_->players.erase(it);
    DestroyInstantiated([&](const NetworkView& v) { return v.ownerActor() == actor; });
    const bool switched = room_->masterActor != a[1].AsInt();
    room_->masterActor = a[1].AsInt();
    Notify([&](RoomCallbacks& c) { c.OnPlayerLeftRoom(gone); });
    // room_ is tested again because a callback just notified may have left the room.
    if (switched && room_)
        if (const Player* master = room_->Find(room_->masterActor)) {
            const Player copy = *master;
            Notify([&](RoomCallbacks& c) { c.OnMasterClientSwitched(copy); });
        }
}

void RoomService::OnPropertiesMessage(const std::string& type, const NetArgs& a) {
    const bool player = type == "pprops";
    // "pprops" carries the target's actor number between setter and change, so everything after
    // the setter moves by one: the change is a[1] of three values for "props" and a[2] of four for
    // "pprops".
    const size_t base = player ? 1 : 0;
    if (a.size() != base + 3 || !IsInt(a[0]) || (player && !IsInt(a[1])) || !IsMap(a[base + 1])) {
        Log::Warn("room service: malformed \"{}\" from the room, dropped", type);
        return;
    }
    const int setter = a[0].AsInt();
    const Properties& change = a[base + 1].AsMap();
    if (!player) {
        ApplyProperties(room_->properties, change);
        // Callbacks get only the changed entries; the merged set is read from the current room.
        Notify([&](RoomCallbacks& c) { c.OnRoomPropertiesUpdate(change, setter); });
        return;
    }
    Player* target = room_->Find(a[1].AsInt());
    // A change for a player no longer in the room has nothing to apply to and is passed over
    // without a log.
    if (!target) return;
    ApplyProperties(target->properties, change);
    const Player copy = *target;
    Notify([&](RoomCallbacks& c) { c.OnPlayerPropertiesUpdate(copy, change, setter); });
}

} // namespace engine::net
