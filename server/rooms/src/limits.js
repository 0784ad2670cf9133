// The room server's limits; the game's in-memory hub keeps the same (src/platform/net/Protocol.h).
module.exports = {
  MAX_MESSAGE_BYTES: 16 * 1024,
  MAX_MESSAGES_PER_SECOND: 200,
  MAX_BUFFERED: 2000,
  MAX_EVENT_CODE: 199,
  MAX_NAME: 64,
  MAX_TEMPLATE: 128,
  MAX_PLAYERS: 16,
  MAX_LISTED: 16,
  VIEW_IDS_PER_ACTOR: 1000,
  MAX_VIEW_ID: 1000 * 2001 - 1,
  // A client that keeps flooding after being told is disconnected.
  MAX_REFUSALS_PER_SECOND: 400,
};
