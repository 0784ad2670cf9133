#pragma once
// The game room's messages, the same over the in-memory hub and over the room server
// (server/rooms/src/GameRoom.js). Every payload is one msgpack array.
//
// Client -> room:
//   "rpc"     [viewId, method, target, actor, buffered, args]   target: RpcTarget; actor for Player
//   "inst"    [viewId, template, position, rotation, data, roomObject]
//   "destroy" [viewId]
//   "stream"  [viewId, seq, values]
//   "event"   [code, content, target]                             target: EventTarget
//   "props"   [properties, expected|nil]
//   "pprops"  [actor, properties, expected|nil]
//   "open"    [open]
//   "master"  [actor]
//   "time"    [clientMs]
// Room -> client:
//   "room"    [localActor, name, maxPlayers, open, properties, players, masterActor, serverMs]
//             players: [[actor, name, properties] ...]; the replay of instantiations and buffered
//             calls follows as "inst" and "rpc" messages, in the order they were sent
//   "enter"   [actor, name, properties]
//   "leave"   [actor, masterActor]
//   "master"  [actor]
//   "props"   [setter, properties, serverMs]
//   "pprops"  [setter, actor, properties, serverMs]
//   "propsfail" [actor, reason]                                   a conditional set that lost
//   "open"    [open]
//   "rpc"     [sender, serverMs, viewId, method, args]
//   "inst"    [owner, serverMs, viewId, template, position, rotation, data, roomObject]
//   "destroy" [viewId]
//   "stream"  [sender, serverMs, viewId, seq, values]
//   "event"   [sender, serverMs, code, content]
//   "refused" [what, reason]                                      the server dropped a message
//   "time"    [clientMs, serverMs]
// Lobby room -> client (the server's lobby): "rooms" [listing ...], "+" [roomId, listing], "-" roomId;
// a listing is a map with "roomId", "clients", "maxClients", "metadata" {"roomName", "open",
// "version", "listed" {…}}.
#include <cstddef>

namespace engine::net {

enum class EventTarget { Others = 0, All = 1, MasterClient = 2 };

// Limits the server keeps (the hub keeps the same).
constexpr size_t kMaxMessageBytes = 16 * 1024;
// A token bucket per client: this many messages a second, up to a burst of kMessageBurst.
constexpr int kMaxMessagesPerSecond = 200;
constexpr int kMessageBurst = 200;
constexpr int kMaxBufferedCalls = 2000;
constexpr int kMaxEventCode = 199;
// The player limit of a room made without one.
constexpr int kMaxPlayersPerRoom = 16;

} // namespace engine::net
