// Joining a random room or making one when none is open, as the arena's clients ask for it: clients that
// ask together fill one room before another is made, and only rooms made for the same request are shared.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { bootServer, join, until, of } = require("./helpers");

let server;
before(async () => {
  server = await bootServer();
});
after(async () => {
  await server.stop();
});

const arena = (mode, extra = {}) => ({
  roomName: "arena",
  expected: { Mode: mode },
  options: { maxPlayers: 4, props: { Mode: mode }, listed: ["Mode"], ownedCalls: ["CheckEndGame"] },
  ...extra,
});

const roomsOf = (clients) => new Set(clients.map((c) => c.room.roomId));

async function leaveAll(clients) {
  for (const c of clients) await c.room.leave();
}

test("clients asking together meet in one room of four; the fifth gets a room of its own", async () => {
  const five = await Promise.all([1, 2, 3, 4, 5].map(() => join(server, "randomOrCreate", arena(0))));
  assert.ok(
    five.every((c) => c.room),
    JSON.stringify(five.map((c) => c.error)),
  );
  const counts = [...roomsOf(five)].map((id) => five.filter((c) => c.room.roomId === id).length).sort();
  assert.deepEqual(counts, [1, 4]);
  const four = five.filter((c) => five.filter((d) => d.room.roomId === c.room.roomId).length === 4);
  await until(() => four.every((c) => of(c.heard, "room").length === 1));
  const snapshots = four.map((c) => of(c.heard, "room")[0]);
  assert.deepEqual(snapshots.map((s) => s[0]).sort(), [1, 2, 3, 4], "four actors of one room");
  assert.ok(snapshots.every((s) => s[2] === 4 && s[1].startsWith("arena-")));
  assert.deepEqual(snapshots[0][4], { Mode: 0 }, "the room has the properties it was made with");
  await leaveAll(five);
});

test("a full room sends the next client to a new one; a seat given up is taken again", async () => {
  const first = [];
  for (let i = 0; i < 4; i++) first.push(await join(server, "randomOrCreate", arena(0)));
  assert.equal(roomsOf(first).size, 1);
  const next = await join(server, "randomOrCreate", arena(0));
  assert.ok(!roomsOf(first).has(next.room.roomId), "a full room is not joined");
  await next.room.leave();
  await first[3].room.leave();
  await until(() => of(first[0].heard, "leave").length === 1);
  const again = await join(server, "randomOrCreate", arena(0));
  assert.equal(again.room.roomId, first[0].room.roomId, "the open seat is taken");
  await leaveAll([...first.slice(0, 3), again]);
});

test("rooms are shared by version, expected properties and player limit alone", async () => {
  // A room made by name with the same listed properties belongs to no such request.
  const named = await join(server, "create", { roomName: "Named", options: arena(0).options });
  const coins = await join(server, "randomOrCreate", arena(0));
  const gems = await join(server, "randomOrCreate", arena(1));
  const other = await join(server, "randomOrCreate", arena(0, { version: "v2" }));
  const larger = await join(server, "randomOrCreate", { ...arena(0), options: { ...arena(0).options, maxPlayers: 8 } });
  assert.equal(roomsOf([named, coins, gems, other, larger]).size, 5);
  const coins2 = await join(server, "randomOrCreate", arena(0));
  assert.equal(coins2.room.roomId, coins.room.roomId);
  await leaveAll([coins, gems, other, larger, named, coins2]);
});

test("a request whose room would not have the properties it expects is refused", async () => {
  const cases = [
    { expected: { Mode: 0 }, options: { maxPlayers: 4, props: { Mode: 1 }, listed: ["Mode"] } },
    { expected: { Mode: 0 }, options: { maxPlayers: 4, props: { Mode: 0 }, listed: [] } },
    { expected: { Mode: 0 }, options: { maxPlayers: 4, props: {}, listed: ["Mode"] } },
    { expected: { Mode: [0, 1] }, options: { maxPlayers: 4, props: { Mode: 0 }, listed: ["Mode"] } },
  ];
  for (const body of cases) {
    const r = await join(server, "randomOrCreate", { roomName: "arena", ...body });
    assert.equal(r.error && r.error.code, 4217, JSON.stringify(body));
  }
  const bad = await join(server, "randomOrCreate", { roomName: "arena", options: { maxPlayers: 99 } });
  assert.equal(bad.error && bad.error.code, 4217, "the room's own checks still hold");
  const long = await join(server, "randomOrCreate", { ...arena(0), roomName: "x".repeat(64) });
  assert.ok(long.room, "a long prefix still makes a valid name");
  await long.room.leave();
});
