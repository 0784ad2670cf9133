// What bounds a process against hostile clients, over the real server: the per-client token buckets,
// the byte budget of buffered calls, rooms and connections per address, the size and the pace of the
// lobby listing, the game rooms kept off Colyseus' own routes, and the shedding of the heaviest senders.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const net = require("net");
const { pack } = require("@colyseus/msgpackr");
const { bootServer, join, until, of, wait } = require("./helpers");
const L = require("../src/limits");
const guard = require("../src/guard");

let server;
before(async () => {
  server = await bootServer();
});
after(async () => {
  await server.stop();
});

const rpc = (view, args, buffered = false) => Uint8Array.from(pack([view, "Set", 1, 0, buffered, args]));
const refusals = (heard, reason) => of(heard, "refused").filter((r) => r[1] === reason).length;

test("a client pacing just under the message rate is never refused, one over it is", async () => {
  const a = await join(server, "create", { roomName: "Pace", options: {} });
  const b = await join(server, "join", { roomName: "Pace" });
  await until(() => of(b.heard, "room").length === 1);
  const view = of(b.heard, "room")[0][0] * 1000 + 1;
  const paced = async (perSecond, ms) => {
    const end = Date.now() + ms;
    let sent = 0;
    while (Date.now() < end) {
      // In bunches of ten, as a busy client's messages leave.
      for (let i = 0; i < 10; i++) b.room.sendBytes("rpc", rpc(view, [sent++]));
      await wait((10 * 1000) / perSecond);
    }
    return sent;
  };
  const sent = await paced(0.95 * L.MAX_MESSAGES_PER_SECOND, 2500);
  assert.ok(await until(() => of(a.heard, "rpc").length === sent), `${of(a.heard, "rpc").length} of ${sent}`);
  assert.equal(refusals(b.heard, "rate limit"), 0);
  // Over it: twice the burst in one go, so a slow machine's late timers cannot pace it back under the rate.
  for (let i = 0; i < 2 * L.MESSAGE_BURST; i++) b.room.sendBytes("rpc", rpc(view, [sent + i]));
  assert.ok(await until(() => refusals(b.heard, "rate limit") === 1), "told once");
  await wait(200);
  assert.equal(refusals(b.heard, "rate limit"), 1, "told only once");
  await a.room.leave();
  await b.room.leave().catch(() => {});
});

test("buffered calls past the room's byte budget are refused; the kept ones still reach late joiners", async () => {
  const keep = L.MAX_BUFFERED_BYTES;
  L.MAX_BUFFERED_BYTES = 100 * 1024; // the calls past it stay within the client's byte burst
  const a = await join(server, "create", { roomName: "Budget", options: {} });
  await until(() => of(a.heard, "room").length === 1);
  const big = "z".repeat(4 * 1024);
  const fits = Math.floor(L.MAX_BUFFERED_BYTES / (4 * 1024 + 32));
  for (let i = 0; i < fits + 5; i++) a.room.sendBytes("rpc", rpc(1001, [big], true));
  assert.ok(await until(() => refusals(a.heard, "buffer full") >= 5), "refused past the budget");
  assert.ok(guard.bufferedBytes() <= L.MAX_PROCESS_BUFFERED_BYTES);
  const b = await join(server, "join", { roomName: "Budget" });
  assert.ok(await until(() => of(b.heard, "rpc").length >= fits - 1));
  await wait(50);
  assert.ok(of(b.heard, "rpc").length <= fits + 1);
  L.MAX_BUFFERED_BYTES = keep;
  await a.room.leave();
  await b.room.leave();
});

test("rooms and connections per address are bounded", async () => {
  const keep = L.ROOMS_PER_ADDRESS;
  L.ROOMS_PER_ADDRESS = 2;
  const made = [];
  for (const name of ["A1", "A2"]) made.push(await join(server, "create", { roomName: name, options: {} }));
  const third = await join(server, "create", { roomName: "A3", options: {} });
  assert.equal(third.error && third.error.code, 4218);
  await made[0].room.leave();
  await wait(100);
  const again = await join(server, "create", { roomName: "A3", options: {} });
  assert.ok(again.room, "a closed room frees its place");
  L.ROOMS_PER_ADDRESS = keep;
  await made[1].room.leave();
  await again.room.leave();

  // Past the limit (the test's own client may hold a connection too) a new connection is closed.
  const keepConnections = L.CONNECTIONS_PER_ADDRESS;
  L.CONNECTIONS_PER_ADDRESS = 5;
  const sockets = [];
  const closed = new Set();
  try {
    for (let i = 0; i < 8; i++) {
      const s = net.connect(server.port, "127.0.0.1");
      s.on("close", () => closed.add(s));
      s.on("error", () => {});
      sockets.push(s);
      await new Promise((r) => s.once("connect", r).once("close", r));
    }
    await wait(100);
    assert.ok(closed.size >= 3 && 8 - closed.size <= 5, `${8 - closed.size} left open`);
    assert.ok(
      sockets.slice(0, 4).every((s) => !closed.has(s)),
      "the first ones stay",
    );
  } finally {
    for (const s of sockets) s.destroy();
    L.CONNECTIONS_PER_ADDRESS = keepConnections;
  }
});

test("listed properties are bounded in size and reach the lobby at a bounded pace, the latest last", async () => {
  const lobby = await server.client().joinOrCreate("lobby", { filter: { name: "game", metadata: { version: "v1" } } });
  const updates = [];
  lobby.onMessage("rooms", () => {});
  lobby.onMessage("+", ([, r]) => updates.push(r.metadata.listed.Score));
  lobby.onMessage("-", () => {});
  const a = await join(server, "create", { roomName: "Listed", options: { props: { Score: 0 }, listed: ["Score"] } });
  await until(() => updates.length > 0);
  await wait(L.LISTING_INTERVAL_MS);
  updates.length = 0;
  const start = Date.now();
  for (let i = 1; i <= 20; i++) {
    a.room.send("props", [{ Score: i }, null]);
    await wait(50);
  }
  assert.ok(await until(() => updates[updates.length - 1] === 20), "the latest value is listed");
  const seconds = (Date.now() - start) / 1000;
  assert.ok(updates.length <= Math.ceil((seconds * 1000) / L.LISTING_INTERVAL_MS) + 1, `${updates.length} updates`);

  a.room.send("props", [{ Score: "x".repeat(L.MAX_LISTED_BYTES) }, null]);
  a.room.send("props", [{ Hidden: "x".repeat(8 * 1024) }, null]);
  a.room.send("props", [{ Hidden2: "x".repeat(8 * 1024) }, null]);
  a.room.send("props", [{ Hidden3: "x".repeat(8 * 1024) }, null]);
  a.room.send("props", [{ Hidden4: "x".repeat(8 * 1024) }, null]);
  assert.ok(await until(() => refusals(a.heard, "too large") === 2), "the oversize listing and the fourth key");
  await a.room.leave();
  await lobby.leave();
});

test("game rooms are only made and joined through the game's matchmaking", async () => {
  for (const route of ["create/game", "joinOrCreate/game", "join/game"]) {
    const res = await fetch(`${server.url}/matchmake/${route}`, { method: "POST", body: "{}" });
    assert.equal(res.status, 404, route);
  }
  const lobby = await fetch(`${server.url}/matchmake/joinOrCreate/lobby`, { method: "POST", body: "{}" });
  assert.equal(lobby.status, 200);
});

test("when the process falls behind, the heaviest sender is refused; light ones go on", async () => {
  const heavy = await join(server, "create", { roomName: "Shed", options: {} });
  const light = await join(server, "join", { roomName: "Shed" });
  const other = await join(server, "join", { roomName: "Shed" });
  await until(() => of(other.heard, "room").length === 1 && of(heavy.heard, "room").length === 1);
  const heavyView = of(heavy.heard, "room")[0][0] * 1000 + 1;
  const lightView = of(light.heard, "room")[0][0] * 1000 + 1;
  for (let i = 0; i < 150; i++) heavy.room.sendBytes("rpc", rpc(heavyView, ["y".repeat(1536)]));
  light.room.sendBytes("rpc", rpc(lightView, [1]));
  await until(() => of(other.heard, "rpc").length === 151);
  guard.shedHeaviest(Date.now());
  heavy.room.sendBytes("rpc", rpc(heavyView, [2]));
  light.room.sendBytes("rpc", rpc(lightView, [3]));
  assert.ok(await until(() => refusals(heavy.heard, "server busy") === 1));
  assert.ok(await until(() => of(other.heard, "rpc").some((m) => m[4][0] === 3)), "the light sender goes on");
  assert.ok(!of(other.heard, "rpc").some((m) => m[4][0] === 2), "the heavy one is refused");
  await light.room.leave();
  await other.room.leave();
  await heavy.room.leave().catch(() => {});
});
