/*
 * Keeps the state of one room and relays messages between its members. Handle takes each client
 * message, checks its shape, ranges and the sender's rights, and only then changes state and sends
 * through deliver_; a refusal goes to the sender alone. Instantiations and buffered calls are also
 * kept in cache_, which Join replays to a newcomer and Leave and DropView prune. Changes that show
 * in the listing raise listingChanged_, which TakeListingChanged reads and clears.
 */
#include "platform/net/HubRoom.h"

#include "platform/net/Protocol.h"
#include "platform/net/RoomTypes.h"
#include "platform/net/ViewIds.h"

#include <algorithm>
#include <utility>

namespace engine::net {
namespace {

constexpr size_t kMaxNameLength = 64;

bool IsInt(const NetValue& v) { return v.type() == NetType::Int; }
bool IsString(const NetValue& v, size_t maxLen) { return v.type() == NetType::String && v.AsString().size() <= maxLen; }
bool IsMapOrNil(const NetValue& v) { return v.IsNil() || v.type() == NetType::Map; }

} // namespace

// A maxPlayers of zero or less means no wish and becomes kMaxPlayersPerRoom.
HubRoom::HubRoom(std::string id, std::string version, const MatchRequest& create, Deliver deliver, std::string matchKey)
    : id_(std::move(id)), name_(create.roomName), version_(std::move(version)), matchKey_(std::move(matchKey)),
      maxPlayers_(create.options.maxPlayers > 0 ? create.options.maxPlayers : kMaxPlayersPerRoom),
      open_(create.options.isOpen), properties_(create.options.customProperties),
      listed_(create.options.listedProperties), ownedCalls_(create.options.ownedCalls), deliver_(std::move(deliver)) {}

// Shows only the properties named in listed_; a listed key that has no value yet is left out.
NetValue HubRoom::Listing() const {
    Properties listed;
    for (const std::string& key : listed_)
        if (auto it = properties_.find(key); it != properties_.end()) listed[key] = it->second;
    Properties metadata{{"roomName", name_}, {"open", open_}, {"version", version_}, {"listed", listed}};
    return Properties{{"roomId", id_},
                      {"clients", static_cast<int>(members_.size())},
                      {"maxClients", maxPlayers_},
                      {"metadata", metadata}};
}

// An expected size of zero or less fits any room, and so does an empty set of properties. A key
// that is not listed fails even when its value is equal, so a search can't probe properties the
// listing does not show.
bool HubRoom::Matches(const Properties& expected, int expectedMaxPlayers) const {
    if (expectedMaxPlayers > 0 && expectedMaxPlayers != maxPlayers_) return false;
    for (const auto& [key, want] : expected) {
        if (std::find(listed_.begin(), listed_.end(), key) == listed_.end()) return false;
        auto it = properties_.find(key);
        if (it == properties_.end() || !(it->second == want)) return false;
    }
    return true;
}

bool HubRoom::TakeListingChanged() { return std::exchange(listingChanged_, false); }

HubRoom::Member* HubRoom::FindByClient(int clientId) {
    for (Member& m : members_)
        if (m.clientId == clientId) return &m;
    return nullptr;
}

HubRoom::Member* HubRoom::FindByActor(int actor) {
    for (Member& m : members_)
        if (m.actor == actor) return &m;
    return nullptr;
}

// Owner 0 marks a view that belongs to the room, which the current master controls; when the
// master changes, control of those views moves with it, with nothing to update per view.
bool HubRoom::Controls(const Member& m, int viewId) const {
    const int owner = ActorOfView(viewId);
    return owner == m.actor || (owner == 0 && m.actor == masterActor_);
}

bool HubRoom::IsOwnedCall(const std::string& method) const {
    return std::find(ownedCalls_.begin(), ownedCalls_.end(), method) != ownedCalls_.end();
}

void HubRoom::SendTo(const Member& m, const std::string& type, const NetArgs& payload, bool stream) {
    deliver_(m.clientId, type, payload, stream);
}

// OnProperties passes 0 as exceptActor to leave nobody out, so no member may have actor number 0.
void HubRoom::SendAll(const std::string& type, const NetArgs& payload, int exceptActor, bool stream) {
    for (const Member& m : members_)
        if (m.actor != exceptActor) SendTo(m, type, payload, stream);
}

void HubRoom::Refuse(const Member& m, const std::string& what, const std::string& reason) {
    SendTo(m, "refused", {what, reason});
}

// The values are read by position, so their order is part of the protocol. The member must already
// be in members_, or the player list would lack it.
NetArgs HubRoom::Snapshot(const Member& m, int64_t nowMs) const {
    NetArgs players;
    for (const Member& p : members_) {
        NetArgs player;
        player.emplace_back(p.actor);
        player.emplace_back(p.name);
        player.emplace_back(p.properties);
        players.emplace_back(std::move(player));
    }
    NetArgs out;
    out.emplace_back(m.actor);
    out.emplace_back(name_);
    out.emplace_back(maxPlayers_);
    out.emplace_back(open_);
    out.emplace_back(properties_);
    out.emplace_back(std::move(players));
    out.emplace_back(masterActor_);
    out.emplace_back(nowMs);
    return out;
}

void HubRoom::Join(int clientId, const std::string& playerName, int64_t nowMs) {
    Member m{clientId, nextActor_++, playerName.substr(0, kMaxNameLength), {}};
    if (members_.empty()) masterActor_ = m.actor;
    // Sent before the newcomer is added, so it goes to the others only. The newcomer then gets the
    // snapshot first and the cached messages after it, in the order they were stored, so an object
    // comes before the calls made on it later.
    SendAll("enter", {m.actor, m.name, m.properties});
    members_.push_back(m);
    SendTo(m, "room", Snapshot(m, nowMs));
    for (const Cached& c : cache_)
        SendTo(m, c.instantiation ? "inst" : "rpc", c.message);
    listingChanged_ = true;
    // No count equals -1, so the next TellPlayersInRooms sends even an unchanged number and the
    // newcomer hears it.
    toldPlayersInRooms_ = -1;
}

void HubRoom::TellPlayersInRooms(int count) {
    if (count == toldPlayersInRooms_) return;
    toldPlayersInRooms_ = count;
    SendAll("count", {count});
}

void HubRoom::Leave(int clientId, int64_t) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.clientId == clientId; });
    if (it == members_.end()) return;
    const int actor = it->actor;
    members_.erase(it);
    // The leaver's objects go with it, and the buffered calls on them and its own buffered calls.
    std::vector<int> views;
    // The ids are collected first because DropView erases from cache_, which would break this loop
    // over it.
    for (const Cached& c : cache_)
        if (c.instantiation && c.actor == actor) views.push_back(c.viewId);
    for (int viewId : views)
        DropView(viewId);
    // Removes the leaver's buffered calls on views of others. Room objects are stored with actor
    // 0, so they outlive the member that made them.
    std::erase_if(cache_, [&](const Cached& c) { return c.actor == actor; });
    // Join appends, so the front is the member that has been here longest. An empty room has
    // master 0, and the next Join sets a new one.
    if (actor == masterActor_) masterActor_ = members_.empty() ? 0 : members_.front().actor;
    SendAll("leave", {actor, masterActor_});
    listingChanged_ = true;
}

// Takes out the instantiation together with the buffered calls on the view, so a later newcomer
// hears of neither.
void HubRoom::DropView(int viewId) {
    std::erase_if(cache_, [&](const Cached& c) { return c.viewId == viewId; });
}

void HubRoom::Handle(int clientId, const std::string& type, const std::string& bytes, int64_t nowMs) {
    Member* m = FindByClient(clientId);
    // A client that is not a member gets no answer, as there is no member to refuse.
    if (!m) return;
    std::optional<NetArgs> parsed = UnpackValues(bytes);
    if (!parsed) return Refuse(*m, type, "malformed");
    const NetArgs& a = *parsed;
    // Has to come first in each test below: the elements may be read only once the count is known
    // to fit.
    auto shape = [&](size_t n) { return a.size() == n; };

    if (type == "rpc") {
        OnRpc(*m, a, nowMs);
    } else if (type == "inst") {
        OnInstantiate(*m, a, nowMs);
    } else if (type == "destroy") {
        OnDestroy(*m, a);
    } else if (type == "stream") {
        if (!shape(3) || !IsInt(a[0]) || !IsInt(a[1]) || a[2].type() != NetType::Array)
            return Refuse(*m, type, "shape");
        if (!Controls(*m, a[0].AsInt())) return Refuse(*m, type, "not owner");
        // The true marks the message as a stream update for deliver_. The sender is left out and
        // not sent its own state back.
        SendAll("stream", {m->actor, nowMs, a[0], a[1], a[2]}, m->actor, true);
    } else if (type == "event") {
        if (!shape(3) || !IsInt(a[0]) || !IsInt(a[2])) return Refuse(*m, type, "shape");
        const int code = a[0].AsInt(), target = a[2].AsInt();
        if (code < 0 || code > kMaxEventCode || target < 0 || target > 2) return Refuse(*m, type, "range");
        const NetArgs out{m->actor, nowMs, code, a[1]};
        if (target == static_cast<int>(EventTarget::MasterClient)) {
            // A master that sends to the master gets nothing back, just as the other targets leave
            // out the sender.
            if (Member* master = FindByActor(masterActor_); master && master->actor != m->actor)
                SendTo(*master, "event", out);
        } else {
            SendAll("event", out, m->actor);
        }
    } else if (type == "props" || type == "pprops") {
        OnProperties(*m, type, a, nowMs);
    } else if (type == "open") {
        if (!shape(1) || a[0].type() != NetType::Bool) return Refuse(*m, type, "shape");
        if (m->actor != masterActor_) return Refuse(*m, type, "not master");
        open_ = a[0].AsBool();
        SendAll("open", {open_});
        listingChanged_ = true;
    } else if (type == "master") {
        if (!shape(1) || !IsInt(a[0])) return Refuse(*m, type, "shape");
        if (m->actor != masterActor_) return Refuse(*m, type, "not master");
        // The new master must be a member, or views of the room would have no one to control them.
        if (!FindByActor(a[0].AsInt())) return Refuse(*m, type, "no such player");
        masterActor_ = a[0].AsInt();
        SendAll("master", {masterActor_});
    } else if (type == "time") {
        if (!shape(1) || !a[0].IsNumber()) return Refuse(*m, type, "shape");
        // The sender's number comes back unchanged beside the room's time, so it can match the
        // reply to its question.
        SendTo(*m, "time", {a[0], nowMs});
    } else {
        Refuse(*m, type, "unknown message");
    }
}

void HubRoom::OnRpc(Member& m, const NetArgs& a, int64_t nowMs) {
    // The values are view id, method, target, receiving actor, buffered flag and arguments. The
    // actor must be an int for every target, though only Player reads it.
    if (a.size() != 6 || !IsInt(a[0]) || !IsString(a[1], kMaxNameLength) || a[1].AsString().empty() || !IsInt(a[2]) ||
        !IsInt(a[3]) || a[4].type() != NetType::Bool || a[5].type() != NetType::Array)
        return Refuse(m, "rpc", "shape");
    const int viewId = a[0].AsInt(), target = a[2].AsInt();
    // The upper bound relies on Player having the highest number of RpcTarget; it keeps the cast
    // below within the enum.
    if (viewId < 1 || viewId > kMaxViewId || target < 0 || target > static_cast<int>(RpcTarget::Player))
        return Refuse(m, "rpc", "range");
    // Only the methods named when the room was created are tied to the controller of the view;
    // others may be called on it by any member.
    if (IsOwnedCall(a[1].AsString()) && !Controls(m, viewId)) return Refuse(m, "rpc", "not owner");
    const bool buffered = a[4].AsBool();
    // Tested before anything is sent, so a call that can't be kept reaches nobody instead of only
    // those present.
    if (buffered && static_cast<int>(cache_.size()) >= kMaxBufferedCalls) return Refuse(m, "rpc", "buffer full");
    const NetArgs out{m.actor, nowMs, viewId, a[1], a[5]};
    switch (static_cast<RpcTarget>(target)) {
    case RpcTarget::All:
    case RpcTarget::Others:
        // Neither target sends the call back to its sender; AllViaServer below does, which gives
        // the sender the same message and time as the others.
        SendAll("rpc", out, m.actor);
        break;
    case RpcTarget::AllViaServer:
        SendAll("rpc", out);
        break;
    case RpcTarget::MasterClient:
        if (Member* master = FindByActor(masterActor_)) SendTo(*master, "rpc", out);
        break;
    case RpcTarget::Player:
        if (Member* to = FindByActor(a[3].AsInt()))
            SendTo(*to, "rpc", out);
        else
            return Refuse(m, "rpc", "no such player");
        break;
    }
    // Stored as sent, so a newcomer gets the original sender and time and not those of its
    // joining.
    if (buffered) cache_.push_back({false, viewId, m.actor, out});
}

void HubRoom::OnInstantiate(Member& m, const NetArgs& a, int64_t nowMs) {
    if (a.size() != 6 || !IsInt(a[0]) || !IsString(a[1], 128) || !a[2].IsVector3() || !a[3].IsNumber() ||
        a[4].type() != NetType::Array || a[5].type() != NetType::Bool)
        return Refuse(m, "inst", "shape");
    const int viewId = a[0].AsInt();
    const bool roomObject = a[5].AsBool();
    const int owner = ActorOfView(viewId);
    if (viewId < 1 || viewId > kMaxViewId) return Refuse(m, "inst", "range");
    // A room object needs an id of owner 0 and the master as sender; any other object needs an id
    // of the sender's own. With master 1, member 2 can create neither a room object nor a view of
    // member 1.
    if (roomObject ? owner != 0 || m.actor != masterActor_ : owner != m.actor) return Refuse(m, "inst", "not owner");
    // An id is free again only once DropView has removed its instantiation.
    for (const Cached& c : cache_)
        if (c.instantiation && c.viewId == viewId) return Refuse(m, "inst", "view id in use");
    if (static_cast<int>(cache_.size()) >= kMaxBufferedCalls) return Refuse(m, "inst", "buffer full");
    const NetArgs out{roomObject ? 0 : m.actor, nowMs, viewId, a[1], a[2], a[3], a[4], roomObject};
    SendAll("inst", out, m.actor);
    // Actor 0 keeps a room object out of the clean-up in Leave.
    cache_.push_back({true, viewId, roomObject ? 0 : m.actor, out});
}

void HubRoom::OnDestroy(Member& m, const NetArgs& a) {
    if (a.size() != 1 || !IsInt(a[0])) return Refuse(m, "destroy", "shape");
    const int viewId = a[0].AsInt();
    if (!Controls(m, viewId)) return Refuse(m, "destroy", "not owner");
    // The view need not be in the cache: the message is relayed to the others either way.
    DropView(viewId);
    SendAll("destroy", {viewId}, m.actor);
}

void HubRoom::OnProperties(Member& m, const std::string& type, const NetArgs& a, int64_t nowMs) {
    const bool player = type == "pprops";
    // A player change carries the target actor first, [actor, changes, expected], and a room
    // change is [changes, expected]; base skips the actor so that one path reads both.
    const size_t base = player ? 1 : 0;
    if (a.size() != base + 2 || (player && !IsInt(a[0])) || a[base].type() != NetType::Map || !IsMapOrNil(a[base + 1]))
        return Refuse(m, type, "shape");
    Member* target = player ? FindByActor(a[0].AsInt()) : nullptr;
    if (player && !target) return Refuse(m, type, "no such player");
    // Members may change their own properties, and the master those of anyone.
    if (player && target->actor != m.actor && m.actor != masterActor_) return Refuse(m, type, "not allowed");
    Properties& current = player ? target->properties : properties_;
    // Nil means unconditional. An empty map still counts as conditional: the change then comes
    // back to its setter too.
    const bool conditional = a[base + 1].type() == NetType::Map;
    // Compare and set: if the setter expects 1 where another member has already written 2, nothing
    // is applied and only the setter is told. The test must come before ApplyProperties, which
    // changes the values compared.
    if (conditional && !ExpectedHold(current, a[base + 1].AsMap())) {
        SendTo(m, "propsfail", {player ? target->actor : 0, "expected values differ"});
        return;
    }
    ApplyProperties(current, a[base].AsMap());
    const NetArgs out = player ? NetArgs{m.actor, target->actor, a[base], nowMs} : NetArgs{m.actor, a[base], nowMs};
    // A conditional set reaches its setter only from here: it is not applied locally first.
    SendAll(type, out, conditional ? 0 : m.actor);
    // Listing holds no player properties, so only a room change can alter it.
    if (!player) listingChanged_ = true;
}

} // namespace engine::net
