#!/usr/bin/env node
// Hostile load on one room-server process, on raw WebSockets with the game's message shapes:
//
//   memory  160 clients, each creating a room and sending 190 buffered calls a second of 15 KiB (every
//           one under the message size limit). Prints how many got a room, the server's peak memory, and
//           whether it answers at the end.
//   flood   10 honest pairs (a 20 Hz stream and a call a second each) beside 100 flooders in 10 rooms,
//           each flooder at half the per-client message rate. Prints the honest relay latency.
//
//   node bench/rooms_hostile.js [--scenario memory|flood|both] [--seconds S] [--one-address]
//
// Every client runs from this machine; by default the server's per-address limits are lifted so the
// clients stand for many machines (what the byte budgets and the shedding must hold on their own).
// --one-address keeps them, as one machine attacking would meet them (the memory scenario only: the honest
// pairs of the other would share the flooders' address).
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");
const fs = require("fs");
const path = require("path");
const { createRequire } = require("module");

const roomsDir = path.join(__dirname, "..", "server", "rooms");
const fromRooms = createRequire(path.join(roomsDir, "package.json"));
const { freePort, startChild } = require(path.join(roomsDir, "src", "processes.js"));
const VERSION = "hostile-1";
const JOIN_ROOM = 10,
  ROOM_DATA = 13,
  ROOM_DATA_BYTES = 17;
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- clients ----

async function seat(url, method, body) {
  const res = await fetch(`${url}/rooms/${method}`, {
    method: "POST",
    body: JSON.stringify({ version: VERSION, ...body }),
  });
  return res.json();
}

// A raw room socket: resolves with { ws, actor, send(type, bytes) } once in the room; onMessage(type, payload)
// for each message when decoding, nothing read otherwise.
async function enter(port, reservation, onMessage) {
  const WebSocket = fromRooms("ws");
  const { pack, unpackMultiple } = fromRooms("@colyseus/msgpackr");
  const { unbatch } = require(path.join(roomsDir, "src", "outbox.js"));
  const { room, sessionId } = reservation;
  const ws = new WebSocket(`ws://127.0.0.1:${port}/${room.processId}/${room.roomId}?sessionId=${sessionId}`);
  const c = { ws, actor: 0, closed: false };
  ws.on("close", () => (c.closed = true));
  ws.on("error", () => {});
  await new Promise((resolve, reject) => {
    ws.once("close", () => reject(new Error("closed before joining")));
    ws.on("message", (data) => {
      const buf = Buffer.from(data);
      if (buf[0] === JOIN_ROOM) return ws.send(Buffer.from([JOIN_ROOM]));
      if (buf[0] !== ROOM_DATA) return;
      if (c.actor && !onMessage) return;
      const [type, payload] = unpackMultiple(buf.subarray(1));
      unbatch(type, payload, (t, p) => {
        if (t === "room" && !c.actor) {
          c.actor = p[0];
          resolve();
        }
        if (onMessage) onMessage(t, p);
      });
    });
  });
  const typeBytes = new Map();
  c.frame = (type, value) => {
    if (!typeBytes.has(type)) typeBytes.set(type, Buffer.concat([Buffer.from([ROOM_DATA_BYTES]), pack(type)]));
    return Buffer.concat([typeBytes.get(type), Buffer.from(pack(value))]);
  };
  c.send = (frame) => {
    if (!c.closed && ws.readyState === 1) ws.send(frame);
  };
  return c;
}

// Sends frame() every 1000/hz ms in bunches per 10 ms tick, until `until`.
function pace(c, hz, frame, until) {
  let sent = 0;
  const start = nowMs();
  return new Promise((resolve) => {
    const timer = setInterval(() => {
      if (nowMs() >= until || c.closed) {
        clearInterval(timer);
        return resolve(sent);
      }
      const due = Math.floor(((nowMs() - start) * hz) / 1000);
      for (; sent < due; sent++) c.send(frame(sent));
    }, 10);
  });
}

async function memoryClients({ port, url, clients, seconds }) {
  const payload = "z".repeat(15 * 1024);
  const tally = { rooms: 0, refused: 0, cut: 0, sent: 0 };
  await Promise.all(
    clients.map(async (i) => {
      const r = await seat(url, "create", { name: "M", roomName: `Mem ${i}`, options: {} }).catch(() => ({
        error: "http",
      }));
      if (r.error) return tally.refused++;
      let c;
      try {
        c = await enter(port, r, null);
      } catch (e) {
        return tally.refused++;
      }
      tally.rooms++;
      const frame = c.frame("rpc", [c.actor * 1000 + 1, "B", 1, 0, true, [payload]]);
      const sent = await pace(c, 190, () => frame, nowMs() + seconds * 1000);
      tally.sent += sent;
      if (c.closed) tally.cut++;
      c.ws.terminate();
    }),
  );
  return tally;
}

async function floodClients({ port, url, rooms, perRoom, seconds }) {
  const tally = { joined: 0, refused: 0, cut: 0, sent: 0 };
  const members = [];
  for (const r of rooms) {
    for (let k = 0; k < perRoom; k++) {
      const method = k === 0 ? "create" : "join";
      const answer = await seat(url, method, {
        name: "F",
        roomName: `Flood ${r}`,
        options: { maxPlayers: perRoom },
      }).catch(() => ({ error: "http" }));
      if (answer.error) {
        tally.refused++;
        continue;
      }
      members.push(await enter(port, answer, null).catch(() => null));
    }
  }
  const live = members.filter(Boolean);
  tally.joined = live.length;
  // Flooders read nothing more: what the server relays to them waits in its buffers and theirs.
  for (const c of live) c.ws._socket.pause();
  parentPort.postMessage({ ready: true });
  await new Promise((resolve) => parentPort.once("message", resolve));
  const until = nowMs() + seconds * 1000;
  await Promise.all(
    live.map(async (c) => {
      const view = c.actor * 1000 + 1;
      const sent = await pace(c, 100, (n) => c.frame("stream", [view, n, [n, 1.5, 2.5, true]]), until);
      tally.sent += sent;
      if (c.closed) tally.cut++;
    }),
  );
  for (const c of live) c.ws.terminate();
  return tally;
}

if (!isMainThread) {
  const run = workerData.role === "memory" ? memoryClients : floodClients;
  run(workerData)
    .then((tally) => parentPort.postMessage({ done: tally }))
    .catch((e) => parentPort.postMessage({ error: String((e && e.stack) || e) }));
  return;
}

// ---- driver ----

function options() {
  const o = { scenario: "both", seconds: 10, oneAddress: false };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--one-address") o.oneAddress = true;
    else if (argv[i] === "--scenario") o.scenario = argv[++i];
    else if (argv[i] === "--seconds") o.seconds = Number(argv[++i]);
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!["memory", "flood", "both"].includes(o.scenario) || !(o.seconds > 0)) throw new Error("bad options");
  return o;
}

function memoryOf(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
  const kb = (key) => Number((new RegExp(`${key}:\\s+(\\d+)`).exec(status) || [0, 0])[1]);
  return { rssMb: kb("VmRSS") / 1024, peakMb: kb("VmHWM") / 1024 };
}

async function startServer(o) {
  const port = await freePort();
  const env = o.oneAddress
    ? {}
    : { ROOMS_PER_ADDRESS: 100000, ROOMS_CONNECTIONS_PER_ADDRESS: 100000, ROOMS_MAX_CONNECTIONS: 100000 };
  const child = await startChild(
    process.execPath,
    [path.join(roomsDir, "src", "index.js"), "--port", String(port)],
    { REDIS_URL: "", ...env },
    /listening on/,
  );
  child.stdout.resume();
  child.stderr.resume();
  return { child, port, url: `http://127.0.0.1:${port}` };
}

function worker(data) {
  const w = new Worker(__filename, { workerData: data });
  const done = new Promise((resolve, reject) => {
    w.on("message", (m) => {
      if (m.error) reject(new Error(m.error));
      if (m.done) resolve(m.done);
    });
    w.on("error", reject);
  });
  const ready = new Promise((resolve) => w.on("message", (m) => m.ready && resolve()));
  return { w, done, ready };
}

const sum = (parts, key) => parts.reduce((n, p) => n + p[key], 0);
const percentile = (sorted, p) =>
  sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;

async function alive(url) {
  try {
    return (await fetch(`${url}/rooms/health`, { signal: AbortSignal.timeout(2000) })).status === 200;
  } catch (e) {
    return false;
  }
}

async function memoryScenario(o) {
  const s = await startServer(o);
  try {
    const ids = [...Array(160).keys()];
    const workers = [...Array(8).keys()].map((k) =>
      worker({ role: "memory", port: s.port, url: s.url, clients: ids.filter((i) => i % 8 === k), seconds: o.seconds }),
    );
    let peak = 0;
    const sampler = setInterval(() => (peak = Math.max(peak, memoryOf(s.child.pid).rssMb)), 200);
    const parts = await Promise.all(workers.map((w) => w.done));
    clearInterval(sampler);
    // The clients' pooled connections go with their threads, so the check is not refused as one more.
    await Promise.all(workers.map((w) => w.w.terminate()));
    await wait(500);
    const up = s.child.exitCode === null && (await alive(s.url));
    const m = memoryOf(s.child.pid);
    console.log(
      `memory: 160 clients, ${sum(parts, "rooms")} got a room (${sum(parts, "refused")} refused), ` +
        `${sum(parts, "sent")} calls of 15 KiB sent, ${sum(parts, "cut")} cut off`,
    );
    console.log(
      `memory: server peak rss ${Math.max(peak, m.peakMb).toFixed(1)} MB, now ${m.rssMb.toFixed(1)} MB, ${up ? "up" : "DOWN"}`,
    );
    return up;
  } finally {
    s.child.kill("SIGKILL");
  }
}

async function floodScenario(o) {
  const s = await startServer(o);
  try {
    const floodRooms = [...Array(10).keys()];
    const flooders = [0, 1].map((k) =>
      worker({
        role: "flood",
        port: s.port,
        url: s.url,
        rooms: floodRooms.filter((r) => r % 2 === k),
        perRoom: 10,
        seconds: o.seconds,
      }),
    );
    // The honest pairs, in this thread: each one's stream and calls, the latency to the other.
    const latency = [];
    let measuring = false;
    const honest = [];
    for (let p = 0; p < 10; p++) {
      const hear = (t, m) => {
        if (measuring && (t === "stream" || t === "rpc")) latency.push(nowMs() - m[4][0]);
      };
      const a = await enter(
        s.port,
        await seat(s.url, "create", { name: "H", roomName: `Honest ${p}`, options: { maxPlayers: 2 } }),
        hear,
      );
      const b = await enter(s.port, await seat(s.url, "join", { name: "H", roomName: `Honest ${p}` }), hear);
      honest.push(a, b);
    }
    await Promise.all(flooders.map((f) => f.ready));
    for (const f of flooders) f.w.postMessage("go");
    const until = nowMs() + (o.seconds + 1) * 1000;
    setTimeout(() => (measuring = true), 1000);
    const sends = honest.map((c) =>
      pace(
        c,
        21,
        (n) => {
          const view = c.actor * 1000 + 1;
          return n % 21 === 20
            ? c.frame("rpc", [view, "Ping", 1, 0, false, [nowMs(), n]])
            : c.frame("stream", [view, n, [nowMs(), 1.5, 2.5, true]]);
        },
        until,
      ),
    );
    const parts = await Promise.all(flooders.map((f) => f.done));
    await Promise.all(sends);
    const up = s.child.exitCode === null && (await alive(s.url));
    const sorted = Float64Array.from(latency).sort();
    const cutHonest = honest.filter((c) => c.closed).length;
    console.log(
      `flood: 100 flooders (${sum(parts, "joined")} in rooms) sent ${sum(parts, "sent")} streams, ` +
        `${sum(parts, "cut")} cut off; ${cutHonest} of 20 honest clients cut off`,
    );
    console.log(
      `flood: honest relay latency ms p50 ${percentile(sorted, 50).toFixed(2)} p99 ${percentile(sorted, 99).toFixed(2)} ` +
        `(${sorted.length} samples); server ${up ? "up" : "DOWN"}`,
    );
    for (const c of honest) c.ws.terminate();
    return up && cutHonest === 0 && percentile(sorted, 99) <= 50;
  } finally {
    s.child.kill("SIGKILL");
  }
}

async function main() {
  const o = options();
  let ok = true;
  if (o.scenario !== "flood") ok = (await memoryScenario(o)) && ok;
  if (o.scenario !== "memory" && !o.oneAddress) ok = (await floodScenario(o)) && ok;
  process.exit(ok ? 0 : 1);
}

main().catch((e) => {
  console.error(`rooms_hostile: ${(e && e.message) || e}`);
  process.exit(2);
});
