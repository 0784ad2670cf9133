// A hostile peer on a raw WebSocket, past any client library: oversize frames, floods, malformed
// msgpack, calls on views it does not own, master-only requests. It is refused or cut off; the
// server and the honest clients go on.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const WebSocket = require("ws");
const { pack, unpackMultiple } = require("@colyseus/msgpackr");
const { bootServer, join, until, of, wait } = require("./helpers");
const L = require("../src/limits");
const { unbatch } = require("../src/outbox");

let server;
before(async () => {
  server = await bootServer();
});
after(async () => {
  await server.stop();
});

const ROOM_DATA = 13,
  ROOM_DATA_BYTES = 17,
  JOIN_ROOM = 10;

// Joins the room by name over a raw socket; resolves once the server has sent the join frame.
async function raw(roomName) {
  const { body: seat } = await server.post("/rooms/join", { version: "v1", name: "Mallory", roomName });
  const ws = new WebSocket(
    `ws://127.0.0.1:${server.port}/${seat.room.processId}/${seat.room.roomId}?sessionId=${seat.sessionId}`,
  );
  const peer = { ws, heard: [], closed: null };
  ws.on("close", (code) => {
    peer.closed = code;
  });
  await new Promise((resolve, reject) => {
    ws.once("error", reject);
    ws.on("message", (data) => {
      const buf = Buffer.from(data);
      if (buf[0] === JOIN_ROOM) {
        ws.send(Buffer.from([JOIN_ROOM]));
        resolve();
      } else if (buf[0] === ROOM_DATA) {
        const [type, payload] = unpackMultiple(buf.subarray(1));
        unbatch(type, payload, (t, p) => peer.heard.push([t, p]));
      }
    });
  });
  peer.send = (type, payload) =>
    ws.send(Buffer.concat([Buffer.from([ROOM_DATA_BYTES]), pack(type), Buffer.from(payload)]));
  peer.sendValue = (type, value) => peer.send(type, pack(value));
  return peer;
}

test("a hostile peer is refused and cut off; the others are unaffected", async () => {
  const a = await join(server, "create", { roomName: "H", options: { ownedCalls: ["LeaveRoom", "OwnerOnly"] } });
  const b = await join(server, "join", { roomName: "H" });
  a.room.send("inst", [1001, "Probe", [0, 0, 0], 0, [], false]);
  const h = await raw("H");
  await until(() => h.heard.some(([t]) => t === "room"));

  const cases = [
    ["oversize", "rpc", pack([1001, "Set", 0, 0, false, ["x".repeat(L.MAX_MESSAGE_BYTES)]]), "too large"],
    ["malformed msgpack", "rpc", Buffer.from([0x93, 0x01, 0xc1]), "malformed"],
    ["truncated msgpack", "rpc", Buffer.from([0x96, 0x01]), "malformed"],
    ["not an array", "rpc", pack({ a: 1 }), "malformed"],
    ["wrong shape", "rpc", pack(["x"]), "shape"],
    ["view id out of range", "rpc", pack([-5, "Set", 0, 0, false, []]), "range"],
    ["owned call on another's view", "rpc", pack([1001, "OwnerOnly", 0, 0, false, []]), "not owner"],
    ["LeaveRoom on the scene view from a non-master", "rpc", pack([1, "LeaveRoom", 0, 0, false, []]), "not owner"],
    ["stream of another's view", "stream", pack([1001, 1, [1]]), "not owner"],
    ["stream whose values are no list", "stream", pack([3001, 1, 5]), "shape"],
    ["stream cut short", "stream", Buffer.from([0x93, 0xcd, 0x0b, 0xb9, 0x01, 0x92, 0x01]), "malformed"],
    ["stream with a view id of text", "stream", pack(["3001", 1, [1]]), "shape"],
    ["destroy of another's view", "destroy", pack([1001]), "not owner"],
    ["instantiate in another's id block", "inst", pack([1005, "P", [0, 0, 0], 0, [], false]), "not owner"],
    ["room object from a non-master", "inst", pack([500, "P", [0, 0, 0], 0, [], true]), "not owner"],
    ["close the room", "open", pack([false]), "not master"],
    ["take the master role", "master", pack([3]), "not master"],
    ["set another's properties", "pprops", pack([1, { Ready: true }, null]), "not allowed"],
    ["event code out of range", "event", pack([999, 1, 0]), "range"],
    ["unknown message", "boom", pack([]), "unknown message"],
  ];
  for (const [what, type, bytes, reason] of cases) {
    const before = of(h.heard, "refused").length;
    h.send(type, bytes);
    assert.ok(await until(() => of(h.heard, "refused").length > before), what);
    assert.deepEqual(of(h.heard, "refused").slice(before), [[type, reason]], what);
  }
  assert.equal(of(a.heard, "rpc").length, 0, "nothing reached the others");
  assert.equal(of(a.heard, "destroy").length, 0);

  // A flood: past the burst the rest is dropped and the peer told once; a peer that keeps on is cut off.
  // What passes is the burst and what the bucket refilled while the flood lasted.
  await new Promise((r) => setTimeout(r, 1000));
  const relayedBefore = of(a.heard, "rpc").length;
  const floodStart = Date.now();
  for (let i = 0; i < L.MESSAGE_BURST + L.MAX_REFUSALS_PER_SECOND + 50; i++)
    h.sendValue("rpc", [3001, "Set", 1, 0, false, [1]]);
  assert.ok(await until(() => h.closed !== null), "the flooder is disconnected");
  const refilled = Math.ceil(((Date.now() - floodStart) * L.MAX_MESSAGES_PER_SECOND) / 1000);
  assert.equal(h.heard.filter(([t, m]) => t === "refused" && m[1] === "rate limit").length, 1);
  assert.ok(await until(() => of(a.heard, "rpc").length - relayedBefore >= L.MESSAGE_BURST));
  await wait(100);
  const relayed = of(a.heard, "rpc").length - relayedBefore;
  assert.ok(relayed <= L.MESSAGE_BURST + refilled, `${relayed} relayed of a burst of ${L.MESSAGE_BURST}`);
  assert.ok(await until(() => of(a.heard, "leave").length === 1));

  // A frame past the transport's cap closes that connection; malformed data in Colyseus' own
  // message format closes it too. The room serves the others all along.
  const big = await raw("H");
  big.ws.send(Buffer.alloc(5 * L.MAX_MESSAGE_BYTES, 1));
  assert.ok(await until(() => big.closed !== null), "oversize frame");
  const bad = await raw("H");
  bad.ws.send(Buffer.concat([Buffer.from([ROOM_DATA]), pack("rpc"), Buffer.from([0xc1, 0xc1])]));
  assert.ok(await until(() => bad.closed !== null), "malformed room data");

  b.room.send("rpc", [1001, "Set", 1, 0, false, [42]]);
  assert.ok(await until(() => of(a.heard, "rpc").some((m) => m[4][0] === 42)));
  const health = await fetch(`${server.url}/rooms/health`);
  assert.equal(health.status, 200);
  await a.room.leave();
  await b.room.leave();
});
