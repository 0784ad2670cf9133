// Builds the room server: the lobby with the live room list and the generic game room, on one
// HTTP server that also carries the game's matchmaking routes. With REDIS_URL, several processes
// share one lobby and matchmaking through Redis.
const http = require("http");
const { Server, LobbyRoom, LocalPresence } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const { GameRoom } = require("./GameRoom");
const matchmaking = require("./matchmaking");
const placement = require("./placement");
const L = require("./limits");
const guard = require("./guard");

function presenceAndDriver(redisUrl) {
  if (!redisUrl) return { presence: new LocalPresence() };
  const { RedisPresence } = require("@colyseus/redis-presence");
  const { RedisDriver } = require("@colyseus/redis-driver");
  return { presence: new RedisPresence(redisUrl), driver: new RedisDriver(redisUrl) };
}

// Game rooms are made and joined through the game's matchmaking routes alone, which check what they are
// asked and name the address that asks; Colyseus' own routes serve the lobby.
function onlyLobbyThroughColyseus(httpServer) {
  const listeners = httpServer.listeners("request");
  httpServer.removeAllListeners("request");
  httpServer.on("request", (req, res) => {
    if (/^\/matchmake\/[^/?]+\/(?!lobby(?:[/?]|$))/.test(req.url || "")) {
      res.writeHead(404, { "Content-Type": "application/json" });
      res.end(JSON.stringify({ code: 404, error: "no such route" }));
      return;
    }
    for (const listener of listeners) listener.call(httpServer, req, res);
  });
}

async function startServer({ port = 2567, host = "127.0.0.1", redisUrl, publicAddress } = {}) {
  const httpServer = http.createServer((req, res) => {
    if (!matchmaking.handle(req, res)) {
      res.writeHead(404);
      res.end();
    }
  });
  // Frames over the hard cap close the connection; smaller oversize messages are refused by the room.
  const transport = new WebSocketTransport({ server: httpServer, maxPayload: 4 * L.MAX_MESSAGE_BYTES });
  const gameServer = new Server({
    transport,
    greet: false,
    // The launcher stops the server on its signals once; Colyseus' own handler would start a second shutdown.
    gracefullyShutdown: false,
    ...presenceAndDriver(redisUrl),
    selectProcessIdToCreateRoom: placement.fewestRooms(),
    ...(publicAddress ? { publicAddress } : {}),
  });
  placement.countAtOnce(gameServer.define("lobby", LobbyRoom));
  // Random-or-create requests share the rooms made under their own match key alone.
  placement.countAtOnce(gameServer.define("game", GameRoom).filterBy(["match"]).enableRealtimeListing());
  await gameServer.listen(port, host);
  guard.watchConnections(httpServer);
  onlyLobbyThroughColyseus(httpServer);
  return { gameServer, port: httpServer.address().port };
}

module.exports = { startServer };
