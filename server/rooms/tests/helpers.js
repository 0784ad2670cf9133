// A room server on a free loopback port for one test file, and the game's matchmaking as the
// JavaScript client sees it.
const { ColyseusTestServer } = require("@colyseus/testing");
const { Client } = require("colyseus.js");
const { startServer } = require("../src/server");
const { unbatch } = require("../src/outbox");

async function bootServer() {
  const { gameServer, port } = await startServer({ port: 0 });
  gameServer.port = port;
  const test = new ColyseusTestServer(gameServer);
  const url = `http://127.0.0.1:${port}`;
  return {
    test,
    port,
    url,
    client: () => new Client(`ws://127.0.0.1:${port}`),
    post: async (path, body) => {
      const res = await fetch(`${url}${path}`, {
        method: "POST",
        body: typeof body === "string" ? body : JSON.stringify(body),
      });
      return { status: res.status, body: await res.json() };
    },
    stop: async () => {
      await test.cleanup();
      await test.shutdown();
    },
  };
}

// A game client: matchmaking through the game's routes, every message recorded.
async function join(server, method, body) {
  const { body: seat } = await server.post(`/rooms/${method}`, { version: "v1", name: "P", ...body });
  if (seat.error) return { error: seat };
  const room = await server.client().consumeSeatReservation(seat);
  const heard = [];
  room.onMessage("*", (type, message) => unbatch(type, message, (t, m) => heard.push([t, m])));
  return { room, heard };
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// On the monotonic clock: a test may hold the wall clock still.
async function until(pred, ms = 10000) {
  const end = performance.now() + ms;
  while (performance.now() < end) {
    if (pred()) return true;
    await wait(5);
  }
  return pred();
}

const of = (heard, type) => heard.filter(([t]) => t === type).map(([, m]) => m);

module.exports = { bootServer, join, wait, until, of };
