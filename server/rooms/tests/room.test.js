// The game room over the real server: matchmaking, lobby listing, membership and the master,
// properties, buffered calls and instantiations, relays.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { bootServer, join, until, of, wait } = require("./helpers");

let server;
before(async () => {
  server = await bootServer();
});
after(async () => {
  await server.stop();
});

const createOptions = (name, number = 7) => ({
  roomName: name,
  options: {
    maxPlayers: 2,
    props: { RoomNumber: number, RoomOwner: "A", Secret: 1 },
    listed: ["RoomNumber", "RoomOwner"],
  },
});

test("the lobby lists rooms of its version with listed properties, live", async () => {
  const lobby = await server.client().joinOrCreate("lobby", { filter: { name: "game", metadata: { version: "v1" } } });
  let rooms = [];
  lobby.onMessage("rooms", (list) => {
    rooms = list;
  });
  lobby.onMessage("+", ([id, r]) => {
    rooms = rooms.filter((x) => x.roomId !== id).concat([r]);
  });
  lobby.onMessage("-", (id) => {
    rooms = rooms.filter((x) => x.roomId !== id);
  });
  const other = await join(server, "create", { version: "v2", ...createOptions("Room 007") });
  const a = await join(server, "create", createOptions("Room 007"));
  assert.ok(await until(() => rooms.some((r) => r.metadata.roomName === "Room 007" && r.clients === 1)));
  const row = rooms.find((r) => r.metadata.roomName === "Room 007");
  assert.equal(rooms.length, 1, "another version's room is not listed");
  assert.deepEqual(row.metadata.listed, { RoomNumber: 7, RoomOwner: "A" });
  assert.equal(row.metadata.open, true);
  assert.equal(row.clients, 1);
  assert.equal(row.maxClients, 2);

  a.room.send("open", [false]);
  assert.ok(await until(() => rooms[0] && rooms[0].metadata.open === false));
  await a.room.leave();
  assert.ok(await until(() => rooms.length === 0), "an emptied room leaves the list");
  await other.room.leave();
  await lobby.leave();
});

test("matchmaking: unique names, join by name, random with expected properties, join-or-create", async () => {
  const a = await join(server, "create", createOptions("M", 70));
  assert.equal((await join(server, "create", createOptions("M", 70))).error.code, 4216);
  assert.equal((await join(server, "join", { roomName: "nope" })).error.code, 4211);
  assert.equal((await join(server, "random", { expected: { RoomNumber: 71 } })).error.code, 4211);
  assert.equal((await join(server, "random", { expected: { Secret: 1 } })).error.code, 4211, "unlisted");
  const b = await join(server, "random", { expected: { RoomNumber: 70 }, maxPlayers: 2 });
  assert.ok(b.room);
  assert.equal((await join(server, "join", { roomName: "M" })).error.code, 4212, "full");
  await b.room.leave();
  await a.room.leave();

  const four = await Promise.all(
    [1, 2, 3, 4].map(() => join(server, "joinOrCreate", { roomName: "Arena", options: { maxPlayers: 4 } })),
  );
  assert.equal(new Set(four.map((c) => c.room.roomId)).size, 1, "clients started together meet in one room");
  for (const c of four) await c.room.leave();

  const bad = await server.post("/rooms/create", "{not json");
  assert.equal(bad.status, 400);
  const huge = await fetch(`${server.url}/rooms/create`, { method: "POST", body: "x".repeat(64 * 1024) }).catch(() => ({
    status: 413,
  }));
  assert.equal(huge.status, 413);
  assert.equal(
    (await server.post("/rooms/create", { version: "v1", roomName: "X", options: { maxPlayers: 999 } })).body.code,
    4217,
  );
});

test("members in join order, one master and its hand-over, property notices", async () => {
  const a = await join(server, "create", { roomName: "P", options: {} });
  const b = await join(server, "join", { roomName: "P" });
  const c = await join(server, "join", { roomName: "P" });
  // Each member's socket is its own: b hearing c enter does not mean c has its snapshot yet.
  await until(() => of(b.heard, "enter").length === 1 && of(c.heard, "room").length === 1);
  const [snapshot] = of(c.heard, "room");
  assert.equal(snapshot[0], 3, "actor number");
  assert.deepEqual(
    snapshot[5].map((p) => p[0]),
    [1, 2, 3],
  );
  assert.equal(snapshot[6], 1, "master");

  b.room.send("pprops", [2, { Ready: true }, null]);
  await until(() => of(a.heard, "pprops").length === 1 && of(c.heard, "pprops").length === 1);
  assert.deepEqual(of(a.heard, "pprops")[0].slice(0, 3), [2, 2, { Ready: true }]);
  assert.equal(of(b.heard, "pprops").length, 0, "the setter applied it already");
  b.room.send("pprops", [1, { Ready: true }, null]);
  await until(() => of(b.heard, "refused").length === 1);
  assert.deepEqual(of(b.heard, "refused")[0], ["pprops", "not allowed"]);

  // Conditional sets: the server's order decides.
  a.room.send("props", [{ pot: 100 }, { pot: null }]);
  b.room.send("props", [{ pot: 200 }, { pot: null }]);
  await until(() => of(b.heard, "propsfail").length === 1);
  assert.deepEqual(
    of(c.heard, "props").map((p) => p[1]),
    [{ pot: 100 }],
  );

  await a.room.leave();
  await until(() => of(b.heard, "leave").length === 1 && of(c.heard, "leave").length === 1);
  assert.deepEqual(of(c.heard, "leave")[0], [1, 2], "the next in join order is master");
  b.room.send("master", [3]);
  await until(() => of(c.heard, "master").length === 1);
  assert.deepEqual(of(c.heard, "master")[0], [3]);
  await b.room.leave();
  await c.room.leave();
});

test("buffered calls and instantiations replay to late joiners in order and go with their view or sender", async () => {
  const a = await join(server, "create", { roomName: "B", options: {} });
  const b = await join(server, "join", { roomName: "B" });
  a.room.send("inst", [1001, "Probe", [1, 2, 0], 0, ["d"], false]);
  a.room.send("inst", [1002, "Probe", [0, 0, 0], 0, [], false]);
  a.room.send("rpc", [1001, "Set", 0, 0, true, [1]]);
  a.room.send("rpc", [1001, "Set", 1, 0, false, [2]]);
  b.room.send("rpc", [1002, "Set", 0, 0, true, [5]]);
  a.room.send("rpc", [1001, "Set", 0, 0, true, [3]]);
  a.room.send("destroy", [1002]);
  await until(() => of(b.heard, "destroy").length === 1);
  const c = await join(server, "join", { roomName: "B" });
  await until(() => of(c.heard, "rpc").length === 2);
  await wait(50);
  assert.deepEqual(
    of(c.heard, "inst").map((m) => m[2]),
    [1001],
  );
  assert.deepEqual(
    of(c.heard, "rpc").map((m) => m[4][0]),
    [1, 3],
  );
  const order = c.heard.map(([t]) => t).filter((t) => t !== "time");
  assert.deepEqual(order.slice(0, 4), ["room", "inst", "rpc", "rpc"]);

  await a.room.leave();
  await until(() => of(b.heard, "leave").length === 1);
  const d = await join(server, "join", { roomName: "B" });
  await wait(100);
  assert.equal(of(d.heard, "inst").length, 0, "the leaver's objects went with it");
  assert.equal(of(d.heard, "rpc").length, 0);
  for (const x of [b, c, d]) await x.room.leave();
});

test("targets: others, master, one player, via server; streams and events reach the others", async () => {
  const a = await join(server, "create", { roomName: "T", options: {} });
  const b = await join(server, "join", { roomName: "T" });
  const c = await join(server, "join", { roomName: "T" });
  await until(() => of(a.heard, "enter").length === 2);
  b.room.send("rpc", [2001, "M", 2, 0, false, []]);
  b.room.send("rpc", [2001, "P", 4, 3, false, []]);
  b.room.send("rpc", [2001, "V", 3, 0, false, []]);
  b.room.send("stream", [2001, 1, [1, 2.5, true]]);
  b.room.send("event", [9, "x", 0]);
  await until(
    () =>
      of(c.heard, "event").length === 1 &&
      of(b.heard, "rpc").length === 1 &&
      of(a.heard, "rpc").length === 2 &&
      of(a.heard, "stream").length === 1 &&
      of(c.heard, "rpc").length === 2,
  );
  const names = (h) =>
    of(h, "rpc")
      .map((m) => m[3])
      .sort();
  assert.deepEqual(names(a.heard), ["M", "V"]);
  assert.deepEqual(names(b.heard), ["V"]);
  assert.deepEqual(names(c.heard), ["P", "V"]);
  assert.deepEqual(of(a.heard, "stream")[0].slice(2), [2001, 1, [1, 2.5, true]]);
  assert.equal(of(b.heard, "stream").length, 0);
  assert.deepEqual(of(c.heard, "event")[0].slice(2), [9, "x"]);
  for (const x of [a, b, c]) await x.room.leave();
});

test("members hear the players in rooms of their version on the whole service", async () => {
  const last = (h) =>
    of(h, "count")
      .map((m) => m[0])
      .pop();
  const a = await join(server, "create", { roomName: "C1", options: {} });
  const b = await join(server, "create", { roomName: "C2", options: {} });
  const c = await join(server, "join", { roomName: "C2" });
  const other = await join(server, "create", { version: "v2", roomName: "C3", options: {} });
  assert.ok(await until(() => [a, b, c].every((x) => last(x.heard) === 3)), "three players in rooms of v1");
  assert.ok(await until(() => last(other.heard) === 1), "another version counts apart");
  await c.room.leave();
  assert.ok(await until(() => last(a.heard) === 2 && last(b.heard) === 2));
  for (const x of [a, b, other]) await x.room.leave();
});

test("messages of every size reach each member whole and in the order sent, however they are framed", async () => {
  const a = await join(server, "create", { roomName: "F", options: { maxPlayers: 3 } });
  const b = await join(server, "join", { roomName: "F" });
  await until(() => of(a.heard, "enter").length === 1);
  // Short and 16-bit lengths, and a turn's worth past the size one frame carries.
  const sizes = [1, 100, 125, 126, 1000, 14000, 14000, 14000, 14000, 14000, 3];
  sizes.forEach((n, i) => a.room.send("rpc", [1001, "Big", 1, 0, false, [i, "x".repeat(n)]]));
  assert.ok(await until(() => of(b.heard, "rpc").length === sizes.length));
  assert.deepEqual(
    of(b.heard, "rpc").map((m) => [m[4][0], m[4][1].length]),
    sizes.map((n, i) => [i, n]),
  );
  // A joiner's welcome past 64 KB: the room's and both players' properties near their cap.
  const big = (c) => c.repeat(30000);
  a.room.send("props", [{ Big: big("r") }, null]);
  a.room.send("pprops", [1, { Big: big("a") }, null]);
  b.room.send("pprops", [2, { Big: big("b") }, null]);
  await until(() => of(a.heard, "pprops").length === 1 && of(b.heard, "pprops").length === 1);
  const c = await join(server, "join", { roomName: "F" });
  assert.ok(await until(() => of(c.heard, "room").length === 1));
  const [, , , , props, players] = of(c.heard, "room")[0];
  assert.equal(props.Big, big("r"));
  assert.deepEqual(
    players.map(([actor, , p]) => [actor, p.Big]),
    [
      [1, big("a")],
      [2, big("b")],
      [3, undefined],
    ],
  );
  for (const x of [a, b, c]) await x.room.leave();
});
