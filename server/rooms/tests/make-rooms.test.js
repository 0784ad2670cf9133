// `make rooms` as README writes it, from the top of the checkout: one process, and two sharing one
// lobby through the private redis-server the target starts. A client creates a room through the first
// process, another joins it through the last one; stopping make stops every process and the Redis.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawn, spawnSync } = require("child_process");
const net = require("net");
const path = require("path");
const { Client } = require("colyseus.js");
const { pack } = require("@colyseus/msgpackr");
const { until, of } = require("./helpers");
const { unbatch } = require("../src/outbox");

const top = path.join(__dirname, "..", "..", "..");
const hasRedis = spawnSync("redis-server", ["--version"]).status === 0;

const listening = (port) =>
  new Promise((resolve) => {
    const s = net.connect(port, "127.0.0.1");
    s.once("connect", () => resolve(s.destroy() || true));
    s.once("error", () => resolve(false));
  });

// A free port with the next ones free too, below the range the system hands out to outgoing connections
// (and to the launcher's Redis), so none of them is taken meanwhile.
async function freePorts(n) {
  for (;;) {
    const first = 20000 + Math.floor(Math.random() * 12000);
    const taken = await Promise.all([...Array(n).keys()].map((i) => listening(first + i)));
    if (!taken.some(Boolean) && first + n < 65536) return first;
  }
}

async function post(port, method, body) {
  const res = await fetch(`http://127.0.0.1:${port}/rooms/${method}`, {
    method: "POST",
    body: JSON.stringify({ version: "v1", name: "P", ...body }),
  });
  return res.json();
}

async function seat(port, method, body) {
  const answer = await post(port, method, body);
  assert.ok(!answer.error, JSON.stringify(answer));
  const room = await new Client(`ws://127.0.0.1:${port}`).consumeSeatReservation(answer);
  const heard = [];
  room.onMessage("*", (type, message) => unbatch(type, message, (t, m) => heard.push([t, m])));
  return { room, heard, answer };
}

for (const processes of [1, 2]) {
  test(
    `make rooms with ${processes} process(es)`,
    { skip: processes > 1 && !hasRedis && "no redis-server" },
    async () => {
      const port = await freePorts(processes);
      const args = ["rooms", `ROOMS_PORT=${port}`, ...(processes > 1 ? [`ROOMS_PROCESSES=${processes}`] : [])];
      const make = spawn("make", args, { cwd: top, detached: true, stdio: ["ignore", "pipe", "pipe"] });
      let out = "";
      make.stdout.on("data", (d) => (out += d));
      make.stderr.on("data", (d) => (out += d));
      const exited = new Promise((resolve) => make.once("exit", resolve));
      try {
        const ports = [...Array(processes).keys()].map((i) => port + i);
        const started = () => ports.every((p) => out.includes(`listening on ${p}`));
        await until(() => started() || make.exitCode !== null, 120000);
        assert.ok(started() && make.exitCode === null, `make rooms did not start: ${out}`);
        const last = ports[ports.length - 1];
        const a = await seat(port, "create", { roomName: "Made", options: { maxPlayers: 2 } });
        const b = await seat(last, "join", { roomName: "Made" });
        assert.equal(a.answer.room.roomId, b.answer.room.roomId);
        if (processes > 1) assert.ok(ports.map((p) => `127.0.0.1:${p}`).includes(b.answer.room.publicAddress));
        await until(() => of(b.heard, "room").length === 1);
        const view = of(b.heard, "room")[0][0] * 1000 + 1;
        b.room.sendBytes("stream", Uint8Array.from(pack([view, 1, [2.5]])));
        assert.ok(await until(() => of(a.heard, "stream").length === 1), "the creator hears the joiner");
        await a.room.leave();
        await b.room.leave();
      } finally {
        try {
          process.kill(-make.pid, "SIGINT"); // as Ctrl-C in its terminal
        } catch (e) {
          assert.fail(`make rooms stopped by itself: ${out}`);
        }
        await exited;
      }
      for (let i = 0; i < processes; i++) {
        let open = true;
        for (let tries = 0; open && tries < 100; tries++) {
          open = await listening(port + i);
          if (open) await new Promise((r) => setTimeout(r, 50));
        }
        assert.ok(!open, `port ${port + i} closed`);
      }
    },
  );
}
