#pragma once
// The game room of the in-memory hub: the same rules as the room server's game room. It decides
// nothing of the game: members and their order, the master and its hand-over, properties (also set
// conditionally), the open flag, relayed calls, events and streams, the replay cache of
// instantiations and buffered calls, and the checks on what a member may send.
#include "platform/net/NetValue.h"
#include "platform/net/Transport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::net {

class HubRoom {
  public:
    struct Member {
        int clientId = 0;
        int actor = 0;
        std::string name;
        Properties properties;
    };
    // Delivers a message to one member's client; stream updates may be delayed, dropped or reordered.
    using Deliver = std::function<void(int clientId, const std::string& type, NetArgs payload, bool stream)>;

    // matchKey: the key of the random-or-create requests that may share this room (none for a room by name).
    HubRoom(std::string id, std::string version, const MatchRequest& create, Deliver deliver,
            std::string matchKey = {});

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& version() const { return version_; }
    bool open() const { return open_; }
    bool full() const { return static_cast<int>(members_.size()) >= maxPlayers_; }
    bool empty() const { return members_.empty(); }
    int maxPlayers() const { return maxPlayers_; }
    const std::string& matchKey() const { return matchKey_; }
    int memberCount() const { return static_cast<int>(members_.size()); }
    int masterActor() const { return masterActor_; }
    const Properties& properties() const { return properties_; }
    // The lobby's listing of this room (the server's shape).
    NetValue Listing() const;
    // True when every expected value equals the room's own (lobby-listed) property.
    bool Matches(const Properties& expected, int expectedMaxPlayers) const;

    void Join(int clientId, const std::string& playerName, int64_t nowMs);
    void Leave(int clientId, int64_t nowMs);
    // A message from a member; anything it may not send is refused with a "refused" notice.
    void Handle(int clientId, const std::string& type, const std::string& bytes, int64_t nowMs);
    // Set after a change that the lobby's listing shows.
    bool TakeListingChanged();
    // Tells the members the players in the rooms of this version on the whole service, when it changed.
    void TellPlayersInRooms(int count);

  private:
    struct Cached {
        bool instantiation = false;
        int viewId = 0;
        int actor = 0; // the owner of an instantiation (0 for room objects), the sender of a call
        NetArgs message;
    };

    Member* FindByClient(int clientId);
    Member* FindByActor(int actor);
    bool Controls(const Member& m, int viewId) const;
    bool IsOwnedCall(const std::string& method) const;
    void Refuse(const Member& m, const std::string& what, const std::string& reason);
    void SendTo(const Member& m, const std::string& type, const NetArgs& payload, bool stream = false);
    void SendAll(const std::string& type, const NetArgs& payload, int exceptActor = 0, bool stream = false);
    NetArgs Snapshot(const Member& m, int64_t nowMs) const;
    void OnRpc(Member& m, const NetArgs& a, int64_t nowMs);
    void OnInstantiate(Member& m, const NetArgs& a, int64_t nowMs);
    void OnDestroy(Member& m, const NetArgs& a);
    void OnProperties(Member& m, const std::string& type, const NetArgs& a, int64_t nowMs);
    void DropView(int viewId);

    std::string id_, name_, version_, matchKey_;
    int maxPlayers_ = 0;
    bool open_ = true;
    Properties properties_;
    std::vector<std::string> listed_, ownedCalls_;
    std::vector<Member> members_;
    int masterActor_ = 0;
    int nextActor_ = 1;
    std::vector<Cached> cache_;
    bool listingChanged_ = true;
    int toldPlayersInRooms_ = -1;
    Deliver deliver_;
};

} // namespace engine::net
