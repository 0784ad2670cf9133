// Two server processes behind one Redis (REDIS_URL): one lobby, one matchmaking and unique room
// names across both; a room hosted by one process is joined through the other, whose seat names
// the hosting process's public address. Needs Debian's redis-server (tools/packages.txt).
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("child_process");
const path = require("path");
const { Client } = require("colyseus.js");
const { pack } = require("@colyseus/msgpackr");
const { until, of } = require("./helpers");
const { unbatch } = require("../src/outbox");
const { freePort, startChild } = require("../src/processes");

const hasRedis = spawnSync("redis-server", ["--version"]).status === 0;
const children = [];
const servers = [];

async function start(command, args, env, ready) {
  const child = await startChild(command, args, env, ready);
  children.push(child);
  return child;
}

async function post(server, method, body) {
  const res = await fetch(`${server.url}/rooms/${method}`, {
    method: "POST",
    body: JSON.stringify({ version: "v1", name: "P", ...body }),
  });
  return res.json();
}

async function join(server, method, body) {
  const seat = await post(server, method, body);
  if (seat.error) return { error: seat, seat };
  const room = await new Client(server.ws).consumeSeatReservation(seat);
  const heard = [];
  room.onMessage("*", (type, message) => unbatch(type, message, (t, m) => heard.push([t, m])));
  return { room, heard, seat };
}

before(async () => {
  if (!hasRedis) return;
  const redisPort = await freePort();
  await start(
    "redis-server",
    ["--port", String(redisPort), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"],
    {},
    /Ready to accept connections/,
  );
  for (let i = 0; i < 2; i++) {
    const port = await freePort();
    await start(
      process.execPath,
      [path.join(__dirname, "..", "src", "index.js"), "--port", String(port)],
      { REDIS_URL: `redis://127.0.0.1:${redisPort}`, PUBLIC_ADDRESS: `127.0.0.1:${port}` },
      /listening on/,
    );
    servers.push({ url: `http://127.0.0.1:${port}`, ws: `ws://127.0.0.1:${port}`, address: `127.0.0.1:${port}` });
  }
});

after(() => {
  for (const c of children) c.kill("SIGKILL");
});

// First, while both processes are empty.
test(
  "rooms made in a burst through one process are spread over both",
  { skip: !hasRedis && "no redis-server" },
  async () => {
    const [one] = servers;
    const seats = await Promise.all(
      [...Array(12).keys()].map((i) =>
        post(one, "create", { version: "burst", roomName: `Burst ${i}`, options: { maxPlayers: 4 } }),
      ),
    );
    assert.ok(
      seats.every((s) => s.room),
      JSON.stringify(seats.filter((s) => !s.room)),
    );
    const hosts = new Map(servers.map((s) => [s.address, 0]));
    for (const s of seats) hosts.set(s.room.publicAddress, hosts.get(s.room.publicAddress) + 1);
    const [a, b] = [...hosts.values()];
    assert.ok(Math.abs(a - b) <= 1, JSON.stringify([...hosts]));
    for (const s of seats) {
      const host = servers.find((server) => server.address === s.room.publicAddress);
      const room = await new Client(host.ws).consumeSeatReservation(s);
      await room.leave();
    }
  },
);

test(
  "two processes share one lobby, one matchmaking and unique names",
  { skip: !hasRedis && "no redis-server" },
  async () => {
    const [one, two] = servers;
    const lobby = await new Client(two.ws).joinOrCreate("lobby", {
      filter: { name: "game", metadata: { version: "v1" } },
    });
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

    const a = await join(one, "create", { roomName: "Room 007", options: { maxPlayers: 2 } });
    assert.ok(a.room);
    assert.ok([one.address, two.address].includes(a.seat.room.publicAddress), "the seat names its process");
    assert.ok(await until(() => rooms.length === 1), "the lobby of the other process lists it");
    const dup = await post(two, "create", { roomName: "Room 007" });
    assert.equal(dup.code, 4216, "names are unique across processes");

    // Joined through the process that does not host it, then through the one that does.
    const host = a.seat.room.publicAddress === one.address ? one : two;
    for (const server of [host === one ? two : one, host]) {
      const b = await join(server, "join", { roomName: "Room 007" });
      assert.ok(b.room, `joined through ${server.address}`);
      assert.equal(b.seat.room.publicAddress, host.address);
      await until(() => of(b.heard, "room").length === 1);
      const view = of(b.heard, "room")[0][0] * 1000 + 1;
      b.room.sendBytes("stream", Uint8Array.from(pack([view, 1, [1.5]])));
      assert.ok(await until(() => of(a.heard, "stream").length === 1), "the creator hears the joiner's stream");
      assert.deepEqual(of(a.heard, "stream")[0].slice(2), [view, 1, [1.5]]);
      a.heard.length = 0;
      await b.room.leave();
    }
    await a.room.leave();
    assert.ok(await until(() => rooms.length === 0), "emptied rooms leave the other process's lobby");

    // Clients started together through either process meet in one room.
    const four = await Promise.all(
      [one, two, one, two].map((server) =>
        join(server, "joinOrCreate", { roomName: "Arena", options: { maxPlayers: 4 } }),
      ),
    );
    assert.ok(
      four.every((c) => c.room),
      JSON.stringify(four.map((c) => c.error)),
    );
    assert.equal(new Set(four.map((c) => c.room.roomId)).size, 1);
    for (const c of four) await c.room.leave();

    // And so do random-or-create clients; the fifth gets a room of its own.
    const arena = {
      roomName: "arena",
      expected: { Mode: 0 },
      options: { maxPlayers: 4, props: { Mode: 0 }, listed: ["Mode"] },
    };
    const five = await Promise.all([one, two, one, two, one].map((server) => join(server, "randomOrCreate", arena)));
    assert.ok(
      five.every((c) => c.room),
      JSON.stringify(five.map((c) => c.error)),
    );
    const sizes = [...new Set(five.map((c) => c.room.roomId))]
      .map((id) => five.filter((c) => c.room.roomId === id).length)
      .sort();
    assert.deepEqual(sizes, [1, 4]);
    for (const c of five) await c.room.leave();

    const again = await join(two, "create", { roomName: "Room 007" });
    assert.ok(again.room, "a disposed room's name is free again");
    await again.room.leave();
    await lobby.leave();
  },
);

test(
  "clients started together through both processes meet in one room, round after round",
  { skip: !hasRedis && "no redis-server" },
  async () => {
    const [one, two] = servers;
    for (let round = 0; round < 12; round++) {
      const four = await Promise.all(
        [one, two, two, one].map((server) =>
          join(server, "joinOrCreate", { roomName: `Round ${round}`, options: { maxPlayers: 4 } }),
        ),
      );
      assert.ok(
        four.every((c) => c.room),
        `round ${round}: ${JSON.stringify(four.map((c) => c.error))}`,
      );
      assert.equal(new Set(four.map((c) => c.room.roomId)).size, 1, `round ${round}`);
      for (const c of four) await c.room.leave();
    }
  },
);
