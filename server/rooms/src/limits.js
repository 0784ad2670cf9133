// The room server's limits; the game's in-memory hub keeps the same message limits
// (src/platform/net/Protocol.h). The per-address ones can be raised from the environment for a load
// test that runs every client from one machine.
const fromEnv = (name, fallback) => {
  const v = Number(process.env[name]);
  return Number.isInteger(v) && v > 0 ? v : fallback;
};

module.exports = {
  MAX_MESSAGE_BYTES: 16 * 1024,
  // The per-client token buckets: messages a second and their burst, bytes a second and their burst.
  MAX_MESSAGES_PER_SECOND: 200,
  MESSAGE_BURST: 200,
  MAX_BYTES_PER_SECOND: 128 * 1024,
  BYTE_BURST: 256 * 1024,
  // A client that keeps sending past its limits after being told is disconnected: this many refused
  // messages, draining at this many a second.
  MAX_REFUSALS_PER_SECOND: 400,
  MAX_BUFFERED: 2000,
  // Bytes of the buffered calls and instantiations a room keeps for late joiners, and of all rooms.
  MAX_BUFFERED_BYTES: 1024 * 1024,
  MAX_PROCESS_BUFFERED_BYTES: 64 * 1024 * 1024,
  // A room's or a player's properties as JSON, and the room's listed ones (sent to every lobby client).
  MAX_PROPS_BYTES: 32 * 1024,
  MAX_LISTED_BYTES: 1024,
  // The lobby hears a room's listing change at most once in this time (the latest values).
  LISTING_INTERVAL_MS: 500,
  // Bytes queued to a client's socket that it does not read: past this it is disconnected.
  MAX_UNSENT_BYTES: 4 * 1024 * 1024,
  MAX_EVENT_CODE: 199,
  MAX_NAME: 64,
  MAX_TEMPLATE: 128,
  MAX_PLAYERS: 16,
  MAX_LISTED: 16,
  VIEW_IDS_PER_ACTOR: 1000,
  MAX_VIEW_ID: 1000 * 2001 - 1,
  CONNECTIONS_PER_ADDRESS: fromEnv("ROOMS_CONNECTIONS_PER_ADDRESS", 64),
  ROOMS_PER_ADDRESS: fromEnv("ROOMS_PER_ADDRESS", 16),
  MAX_CONNECTIONS: fromEnv("ROOMS_MAX_CONNECTIONS", 8000),
  // Shedding: when the event loop is this late, the heaviest senders (relayed copies a second, above
  // the floor) are refused until the half of the load they make is gone, for SHED_MS.
  SHED_LAG_MS: 25,
  SHED_FLOOR: 400,
  SHED_MS: 2000,
};
