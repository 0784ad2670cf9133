#!/usr/bin/env node
// Load test of the room server (server/rooms): N rooms of 2 or 4 clients, each client streaming one
// view's state at 20 Hz and sending a remote call to the others once a second, with the game's own
// message shapes. Prints rooms, clients, messages per second, the relay latency (sender to each
// receiver, p50/p99) and each server process's CPU and memory.
//
//   node bench/rooms_load.js [--rooms N] [--players 2|4] [--seconds S] [--processes P] [--workers W]
//                            [--slot-ms 1] [--phases room|spread]
//                            [--server-cpus 8-14] [--server-node-flags "--cpu-prof ..."] [--json]
//
// --server-cpus gives the server processes a set of CPUs to share (taskset's list, e.g. 8-14), so that on a busy
// machine they do not share cores with the load generator: run the tool itself under taskset on the others. A
// process pinned to one CPU alone has V8's collector threads wait for that CPU: its pauses grow several times.
//
// The tool starts the server processes itself on free loopback ports. With more than one process they
// share one lobby and matchmaking through Redis: REDIS_URL, or else a private redis-server it starts.
// Each room is created through one process and joined through the others in turn, so with two
// processes half of the joins are matchmade on a process that does not host the room.
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");
const { monitorEventLoopDelay } = require("perf_hooks");
const { EventEmitter } = require("events");
const crypto = require("crypto");
const net = require("net");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { createRequire } = require("module");

const roomsDir = path.join(__dirname, "..", "server", "rooms");
const fromRooms = createRequire(path.join(roomsDir, "package.json"));
const { freePort, startChild: start } = require(path.join(roomsDir, "src", "processes.js"));
const { unbatch } = require(path.join(roomsDir, "src", "outbox.js"));
const VERSION = "load-1";
const STREAM_HZ = 20;
const CALLS_HZ = 1;

// Milliseconds on the monotonic clock every thread of this process shares.
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

// ---- the clients (worker threads) ----

async function post(url, body) {
  const res = await fetch(url, { method: "POST", body: JSON.stringify(body) });
  return res.json();
}

async function seat(server, method, body) {
  for (let attempt = 0; ; attempt++) {
    const answer = await post(`${server}/rooms/${method}`, { version: VERSION, ...body });
    if (!answer.error) return answer;
    if (attempt >= 50) throw new Error(`${method} ${body.roomName}: ${answer.error}`);
    await new Promise((r) => setTimeout(r, 100)); // a join before the room is listed everywhere
  }
}

// A client speaks the room protocol over a TCP socket of its own making: the WebSocket upgrade to the seat
// reservation's URL, the join handshake, bytes messages out in frames masked with a zero key (so the payload
// goes as it is), and frames in read straight off the socket's chunks, only as far as the latency needs. It
// answers pings, so the server's heartbeat keeps it. It costs its thread a fraction of what a WebSocket
// library costs, so the threads measure the server, not themselves.
class RawSocket extends EventEmitter {
  constructor(url) {
    super();
    const u = new URL(url);
    this.open = false;
    this.pending = null; // the start of a frame not yet whole
    this.socket = net.connect(Number(u.port), u.hostname);
    this.socket.setNoDelay(true);
    const key = crypto.randomBytes(16).toString("base64");
    this.socket.write(
      `GET ${u.pathname}${u.search} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
        `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`,
    );
    let head = Buffer.alloc(0);
    const onHead = (chunk) => {
      head = Buffer.concat([head, chunk]);
      const end = head.indexOf("\r\n\r\n");
      if (end < 0) return;
      this.socket.off("data", onHead);
      if (!/^HTTP\/1\.1 101/.test(head.toString("latin1", 0, 12))) {
        this.emit("error", new Error(`upgrade refused: ${head.toString("latin1", 0, end)}`));
        return this.socket.destroy();
      }
      this.open = true;
      this.socket.on("data", (c) => this.read(c));
      if (head.length > end + 4) this.read(head.subarray(end + 4));
    };
    this.socket.on("data", onHead);
    this.socket.on("error", (e) => this.emit("error", e));
    this.socket.on("close", () => {
      this.open = false;
      this.emit("close");
    });
  }

  read(chunk) {
    let data = this.pending ? Buffer.concat([this.pending, chunk]) : chunk;
    this.pending = null;
    for (;;) {
      if (data.length < 2) break;
      let length = data[1] & 0x7f;
      let at = 2;
      if (length === 126) {
        if (data.length < 4) break;
        length = data.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (data.length < 10) break;
        length = Number(data.readBigUInt64BE(2));
        at = 10;
      }
      if (data.length < at + length) break;
      const opcode = data[0] & 0x0f;
      const payload = data.subarray(at, at + length);
      if (opcode === 2) this.emit("message", payload);
      else if (opcode === 9) this.frame(0x8a, payload);
      else if (opcode === 8) this.socket.end();
      data = data.subarray(at + length);
    }
    if (data.length) this.pending = Buffer.from(data);
  }

  // A final frame of this opcode byte, masked with a zero key.
  frame(first, payload) {
    const n = payload.length;
    const head = n < 126 ? 6 : n < 0x10000 ? 8 : 14;
    const out = Buffer.alloc(head + n);
    out[0] = first;
    if (n < 126) {
      out[1] = 0x80 | n;
    } else if (n < 0x10000) {
      out[1] = 0x80 | 126;
      out.writeUInt16BE(n, 2);
    } else {
      out[1] = 0x80 | 127;
      out.writeBigUInt64BE(BigInt(n), 2);
    }
    payload.copy(out, head);
    this.socket.write(out);
  }

  send(payload) {
    if (this.open) this.frame(0x82, payload);
  }

  close() {
    this.open = false;
    this.socket.destroy();
  }
}
const JOIN_ROOM = 10;
const ROOM_DATA = 13;
const ROOM_DATA_BYTES = 17;

function bytesPrefix(type) {
  return Buffer.from([ROOM_DATA_BYTES, 0xa0 | type.length, ...Buffer.from(type, "latin1")]);
}

// The type and payload of a server frame: code 13, the type as a msgpack string, the payload.
function readFrame(unpack, data) {
  if (data.length < 2 || data[0] !== ROOM_DATA || (data[1] & 0xe0) !== 0xa0) return null;
  const end = 2 + (data[1] & 0x1f);
  return [data.latin1Slice(2, end), unpack(data.subarray(end))];
}

async function runClients({ rooms, players, servers, seconds, warmup, slotMs, phases }) {
  const { Packr, unpack } = fromRooms("@colyseus/msgpackr");
  const packr = new Packr({ useRecords: false });
  const STREAM = bytesPrefix("stream");
  const RPC = bytesPrefix("rpc");
  const message = (prefix, value) => Buffer.concat([prefix, packr.pack(value)]);
  const clients = [];
  const stats = { latency: [], callLatency: [], sent: 0, received: 0, refused: 0, lost: 0, hosts: {}, late: [] };
  let measuring = false;

  const connect = (serverIndex, reservation) =>
    new Promise((resolve, reject) => {
      const { room, sessionId } = reservation;
      const base = room.publicAddress ? `ws://${room.publicAddress}` : servers[serverIndex].replace(/^http/, "ws");
      const ws = new RawSocket(`${base}/${room.processId}/${room.roomId}?sessionId=${sessionId}`);
      // Each client makes its call of the second on a stream of its own, so the calls are spread over the
      // second and not all sent in the same 50 ms.
      const c = { ws, actor: 0, seq: clients.length % (STREAM_HZ / CALLS_HZ), joined: false, leaving: false };
      const hear = (type, m) => {
        if (type === "room") c.actor = m[0];
        if (!measuring) return;
        if (type === "stream") {
          stats.received++;
          stats.latency.push(nowMs() - m[4][0]);
        } else if (type === "rpc") {
          stats.received++;
          stats.callLatency.push(nowMs() - m[4][0]);
        } else if (type === "refused") {
          stats.refused++;
        }
      };
      ws.on("message", (data) => {
        if (!c.joined) {
          if (data[0] !== JOIN_ROOM) return reject(new Error(`join refused: code ${data[0]}`));
          c.joined = true;
          ws.send(Buffer.from([JOIN_ROOM]));
          clients.push(c);
          return resolve(c);
        }
        const frame = readFrame(unpack, data);
        if (frame) unbatch(frame[0], frame[1], hear);
      });
      ws.on("error", (e) => (c.joined ? null : reject(e)));
      ws.on("close", () => {
        if (c.joined && !c.leaving) stats.lost++;
      });
    });

  for (const r of rooms) {
    const name = `Load ${r}`;
    const home = r % servers.length;
    const created = await seat(servers[home], "create", {
      name: "P0",
      roomName: name,
      options: { maxPlayers: players },
    });
    stats.hosts[created.room.processId] = (stats.hosts[created.room.processId] || 0) + 1;
    await connect(home, created);
    for (let k = 1; k < players; k++) {
      const via = (home + k) % servers.length;
      await connect(via, await seat(servers[via], "join", { name: `P${k}`, roomName: name }));
    }
  }
  while (clients.some((c) => c.actor === 0)) await new Promise((r) => setTimeout(r, 10));
  parentPort.postMessage({ joined: clients.length });

  // One timer for the thread: the 50 ms period is cut in slots, each client sends in its own slot, so sends
  // are spread as from separate machines while the thread wakes once a slot. How late each slot runs is
  // recorded: it is this thread's own delay, which also delays what it reads.
  const period = 1000 / STREAM_HZ;
  const slots = Math.max(1, Math.round(period / slotMs));
  const slot = period / slots;
  const bySlot = Array.from({ length: slots }, () => []);
  // "room": a room's members send in one slot, the rooms spread over the slots (the clients are in room
  // order); "spread": each member in a slot of its own, as players on separate machines.
  const roomsHere = Math.ceil(clients.length / players);
  const slotOf =
    phases === "spread" ? (i) => i % slots : (i) => Math.floor((Math.floor(i / players) * slots) / roomsHere);
  clients.forEach((c, i) => bySlot[slotOf(i)].push(c));
  const first = nowMs();
  let tick = 0;
  let timer;
  // Node's timers count whole milliseconds: a wake-up sends every slot that has come due since the last.
  const sendSlot = () => {
    for (let t = nowMs(); first + tick * slot <= t; t = nowMs()) {
      if (measuring) stats.late.push(t - (first + tick * slot));
      for (const c of bySlot[tick % slots]) {
        if (!c.ws.open) continue;
        c.seq++;
        const view = c.actor * 1000 + 1;
        c.ws.send(message(STREAM, [view, c.seq, [t, c.seq * 0.5, 2.25, c.seq % 360, true]]));
        stats.sent++;
        if (c.seq % (STREAM_HZ / CALLS_HZ) === 0) {
          c.ws.send(message(RPC, [view, "Ping", 1, 0, false, [t, c.seq]]));
          stats.sent++;
        }
      }
      tick++;
    }
    timer = setTimeout(sendSlot, Math.max(1, Math.floor(first + tick * slot - nowMs())));
  };
  timer = setTimeout(sendSlot, 0);

  await new Promise((r) => setTimeout(r, warmup * 1000));
  Object.assign(stats, { sent: 0, received: 0 });
  // How late this thread's own timers and reads run: a receiver's delay counts in the latency it measures.
  const lag = monitorEventLoopDelay({ resolution: 1 });
  lag.enable();
  const busyBefore = performance.eventLoopUtilization();
  measuring = true;
  parentPort.postMessage({ measuring: true });
  const begin = nowMs();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  measuring = false;
  lag.disable();
  // The histogram holds whole timer intervals: what is past the 1 ms resolution is the delay.
  stats.loopDelayP99 = Math.max(0, lag.percentile(99) / 1e6 - 1);
  stats.busy = performance.eventLoopUtilization(busyBefore).utilization;
  stats.elapsed = (nowMs() - begin) / 1000;
  clearTimeout(timer);
  for (const c of clients) {
    c.leaving = true;
    c.ws.close();
  }
  parentPort.postMessage({
    done: {
      ...stats,
      latency: Float64Array.from(stats.latency),
      callLatency: Float64Array.from(stats.callLatency),
      late: Float64Array.from(stats.late),
    },
  });
}

if (!isMainThread) {
  runClients(workerData).catch((e) => parentPort.postMessage({ error: String((e && e.stack) || e) }));
  return;
}

// ---- the driver (main thread) ----

function options() {
  const o = {
    rooms: 50,
    players: 2,
    seconds: 20,
    warmup: 3,
    processes: 1,
    workers: 0,
    "slot-ms": 1,
    phases: "room",
    json: false,
    serverCpus: "",
    nodeFlags: [],
  };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i++) {
    const key = argv[i].replace(/^--/, "");
    if (key === "json") {
      o.json = true;
      continue;
    }
    if (key === "server-node-flags" && argv[i + 1] !== undefined) {
      o.nodeFlags = argv[++i].split(" ").filter(Boolean);
      continue;
    }
    if (key === "phases" && ["room", "spread"].includes(argv[i + 1])) {
      o.phases = argv[++i];
      continue;
    }
    if (key === "server-cpus" && argv[i + 1] !== undefined) {
      o.serverCpus = argv[++i];
      if (!/^\d+(-\d+)?(,\d+(-\d+)?)*$/.test(o.serverCpus)) throw new Error("bad value for --server-cpus");
      continue;
    }
    if (!(key in o) || argv[i + 1] === undefined) throw new Error(`unknown option ${argv[i]}`);
    o[key] = Number(argv[++i]);
    if (!Number.isFinite(o[key]) || o[key] < 0) throw new Error(`bad value for --${key}`);
  }
  if (![2, 4].includes(o.players)) throw new Error("--players is 2 or 4");
  if (o.rooms < 1 || o.processes < 1 || o.seconds <= 0)
    throw new Error("--rooms, --processes and --seconds are at least 1");
  // A receiving thread's own delay counts in the latency: a thread for every 100 clients.
  o.workers = Math.max(1, Math.min(o.workers || Math.ceil((o.rooms * o.players) / 100), 16, o.rooms));
  return o;
}

// CPU seconds (user + system, and the system's share), memory and write calls of a process, from /proc.
function usage(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const ticks = Number(fields[11]) + Number(fields[12]);
  const kernel = Number(fields[12]) / 100;
  const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
  const kb = (key) => Number((new RegExp(`${key}:\\s+(\\d+)`).exec(status) || [0, 0])[1]);
  const io = fs.readFileSync(`/proc/${pid}/io`, "utf8");
  const writes = Number((/syscw:\s+(\d+)/.exec(io) || [0, 0])[1]);
  return { cpu: ticks / 100, rssMb: kb("VmRSS") / 1024, peakMb: kb("VmHWM") / 1024, writes, kernel };
}

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function joinSamples(parts) {
  const all = new Float64Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    all.set(p, at);
    at += p.length;
  }
  return all.sort();
}

async function main() {
  const o = options();
  const children = [];
  const stopAll = () => {
    for (const c of children) if (c.exitCode === null) c.kill("SIGTERM");
  };
  process.on("exit", stopAll);
  try {
    let redisUrl = process.env.REDIS_URL;
    if (o.processes > 1 && !redisUrl) {
      const port = await freePort();
      children.push(
        await start(
          "redis-server",
          ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"],
          {},
          /Ready to accept connections/,
        ),
      );
      redisUrl = `redis://127.0.0.1:${port}`;
    }
    const servers = [];
    const pids = [];
    for (let p = 0; p < o.processes; p++) {
      const port = await freePort();
      // Every client runs from this machine: the per-address limits are lifted.
      const env = {
        ROOMS_PER_ADDRESS: 100000,
        ROOMS_CONNECTIONS_PER_ADDRESS: 100000,
        ROOMS_MAX_CONNECTIONS: 100000,
        ...(o.processes > 1 ? { REDIS_URL: redisUrl, PUBLIC_ADDRESS: `127.0.0.1:${port}` } : { REDIS_URL: "" }),
      };
      const server = [process.execPath, ...o.nodeFlags, path.join(roomsDir, "src", "index.js"), "--port", String(port)];
      if (o.serverCpus) server.unshift("taskset", "-c", o.serverCpus);
      const child = await start(server[0], server.slice(1), env, /listening on/);
      children.push(child);
      servers.push(`http://127.0.0.1:${port}`);
      pids.push(child.pid);
    }

    const rooms = [...Array(o.rooms).keys()];
    // With 20 rooms or more, the first few rooms have a thread of their own (the probe): what its clients
    // measure is what receivers with little else to do see, to set beside what the loaded threads see.
    const probeRooms = o.rooms >= 20 ? Math.min(5, Math.floor(o.rooms / 20)) : 0;
    const probe = probeRooms > 0;
    const threads = o.workers + (probe ? 1 : 0);
    const share = (w) =>
      w === o.workers ? rooms.slice(0, probeRooms) : rooms.filter((r) => r >= probeRooms && r % o.workers === w);
    const generatorBefore = process.cpuUsage();
    let before = null;
    // The driver's thread runs no client: its loop delay is what the timer itself gives on this machine.
    const idleLag = monitorEventLoopDelay({ resolution: 1 });
    const results = await Promise.all(
      [...Array(threads).keys()].map(
        (w) =>
          new Promise((resolve, reject) => {
            const worker = new Worker(__filename, {
              workerData: {
                rooms: share(w),
                players: o.players,
                servers,
                seconds: o.seconds,
                warmup: o.warmup,
                slotMs: o["slot-ms"],
                phases: o.phases,
              },
            });
            worker.on("message", (m) => {
              if (m.error) reject(new Error(m.error));
              if (m.measuring && !before)
                before = { at: nowMs(), use: pids.map(usage), generator: process.cpuUsage(generatorBefore) };
              if (m.measuring) idleLag.enable();
              if (m.done) resolve(m.done);
            });
            worker.on("error", reject);
          }),
      ),
    );
    idleLag.disable();
    const wall = (nowMs() - before.at) / 1000;
    const after = pids.map(usage);
    const generatorCpu = (process.cpuUsage(generatorBefore).user + process.cpuUsage(generatorBefore).system) / 1e6;
    const elapsed = Math.max(...results.map((r) => r.elapsed));
    const latency = joinSamples(results.map((r) => r.latency));
    const calls = joinSamples(results.map((r) => r.callLatency));
    const late = joinSamples(results.map((r) => r.late));
    const probeLatency = probe ? joinSamples([results[o.workers].latency, results[o.workers].callLatency]) : latency;
    const sum = (k) => results.reduce((n, r) => n + r[k], 0);
    const report = {
      processes: o.processes,
      rooms: o.rooms,
      players: o.players,
      clients: o.rooms * o.players,
      seconds: Number(elapsed.toFixed(1)),
      sentPerSecond: Math.round(sum("sent") / elapsed),
      receivedPerSecond: Math.round(sum("received") / elapsed),
      streamLatencyMs: { p50: percentile(latency, 50), p99: percentile(latency, 99), samples: latency.length },
      callLatencyMs: { p50: percentile(calls, 50), p99: percentile(calls, 99), samples: calls.length },
      refused: sum("refused"),
      lostClients: sum("lost"),
      roomsPerProcess: Object.values(
        results.reduce((all, r) => {
          for (const [id, n] of Object.entries(r.hosts)) all[id] = (all[id] || 0) + n;
          return all;
        }, {}),
      ),
      servers: after.map((a, i) => ({
        cpuPercent: Number(((100 * (a.cpu - before.use[i].cpu)) / wall).toFixed(1)),
        kernelPercent: Number(((100 * (a.kernel - before.use[i].kernel)) / wall).toFixed(1)),
        writesPerSecond: Math.round((a.writes - before.use[i].writes) / wall),
        rssMb: Number(a.rssMb.toFixed(1)),
        peakRssMb: Number(a.peakMb.toFixed(1)),
      })),
      generatorCpuSeconds: Number(generatorCpu.toFixed(1)),
      generatorLoopDelayP99Ms: Number(Math.max(...results.map((r) => r.loopDelayP99)).toFixed(2)),
      idleLoopDelayP99Ms: Number(Math.max(0, idleLag.percentile(99) / 1e6 - 1).toFixed(2)),
      probeLatencyMs: {
        p50: percentile(probeLatency, 50),
        p99: percentile(probeLatency, 99),
        samples: probeLatency.length,
      },
      generatorBusiestThread: Number(Math.max(...results.map((r) => r.busy)).toFixed(3)),
      generatorTimerLateMs: {
        p50: Number(percentile(late, 50).toFixed(3)),
        p99: Number(percentile(late, 99).toFixed(3)),
        max: Number(late[late.length - 1].toFixed(3)),
      },
      cores: os.cpus().length,
    };
    if (o.json) {
      console.log(JSON.stringify(report));
    } else {
      const f = (x) => x.toFixed(2);
      console.log(
        `processes ${report.processes}  rooms ${report.rooms} x ${report.players} (hosted ${report.roomsPerProcess.join(" + ")})` +
          `  clients ${report.clients}  over ${report.seconds} s`,
      );
      console.log(
        `messages/s  sent ${report.sentPerSecond}  relayed ${report.receivedPerSecond}  refused ${report.refused}  clients lost ${report.lostClients}`,
      );
      console.log(
        `relay latency ms  stream p50 ${f(report.streamLatencyMs.p50)} p99 ${f(report.streamLatencyMs.p99)} (${latency.length})` +
          `  call p50 ${f(report.callLatencyMs.p50)} p99 ${f(report.callLatencyMs.p99)} (${calls.length})` +
          (probe
            ? `  probe rooms (a thread to themselves) p50 ${f(report.probeLatencyMs.p50)} p99 ${f(report.probeLatencyMs.p99)} (${probeLatency.length})`
            : ""),
      );
      report.servers.forEach((s, i) =>
        console.log(
          `server ${i + 1}  cpu ${s.cpuPercent}% (kernel ${s.kernelPercent}%)  writes/s ${s.writesPerSecond}  rss ${s.rssMb} MB  peak ${s.peakRssMb} MB`,
        ),
      );
      console.log(
        `load generator  ${report.generatorCpuSeconds} cpu s over ${report.seconds + o.warmup} s and the joins, ${o.workers} threads${probe ? " and the probe" : ""}` +
          `, busiest thread busy ${(100 * report.generatorBusiestThread).toFixed(1)}%` +
          `, loop delay p99 ${f(report.generatorLoopDelayP99Ms)} ms (its busiest thread; the idle driver thread ${f(report.idleLoopDelayP99Ms)} ms)` +
          `, send timers late p50 ${f(report.generatorTimerLateMs.p50)} p99 ${f(report.generatorTimerLateMs.p99)} max ${f(report.generatorTimerLateMs.max)} ms`,
      );
    }
    stopAll();
    process.exit(report.lostClients === 0 && latency.length > 0 ? 0 : 1);
  } catch (e) {
    console.error(`rooms_load: ${(e && e.message) || e}`);
    stopAll();
    process.exit(2);
  }
}

main();
