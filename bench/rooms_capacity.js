#!/usr/bin/env node
// The rooms of 4 the room server holds with a relay p99 (streams and calls) under a limit, for each
// number of processes: runs bench/rooms_load.js with more rooms each time until the p99 is past the
// limit or a client is lost, and prints per process count the most rooms held and the ratio to one
// process.
//
//   node bench/rooms_capacity.js [--processes 1,2,4] [--start 100] [--step 1.2] [--p99 10] [--seconds 10]
//                                [--tries 1] [--server-cpus 8-14] [--phases room|spread] [--against-one 2:1.8,4:3.5]
//
// --start is the first try's rooms per process; each further try has --step times as many. With --tries N each
// size is run up to N times and held when most of its runs hold, so that one run disturbed by the machine's
// other work does not decide it either way. --against-one N:F,... then runs N processes at F times the rooms one
// process held (rounded up) and prints whether they hold them: the ratio read directly, not through the steps.
const { spawnSync } = require("child_process");
const os = require("os");
const path = require("path");

function options() {
  const o = {
    processes: "1,2,4",
    start: 100,
    step: 1.2,
    p99: 10,
    seconds: 10,
    tries: 1,
    "server-cpus": "",
    phases: "room",
    "against-one": "",
  };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!(key in o) || argv[i + 1] === undefined) throw new Error(`unknown option ${argv[i]}`);
    o[key] = ["processes", "server-cpus", "phases", "against-one"].includes(key) ? argv[i + 1] : Number(argv[i + 1]);
  }
  o.processes = o.processes.split(",").map(Number);
  o.againstOne = o["against-one"]
    ? o["against-one"].split(",").map((pair) => {
        const [n, f] = pair.split(":").map(Number);
        return { n, f };
      })
    : [];
  if (
    o.processes.some((n) => !Number.isInteger(n) || n < 1) ||
    !(o.step > 1) ||
    !(o.tries >= 1) ||
    o.againstOne.some(({ n, f }) => !Number.isInteger(n) || n < 1 || !(f > 0))
  )
    throw new Error("bad options");
  if (o.againstOne.length && !o.processes.includes(1)) throw new Error("--against-one needs --processes with 1");
  return o;
}

function run(processes, rooms, seconds, serverCpus, phases) {
  const args = [path.join(__dirname, "rooms_load.js"), "--players", "4", "--seconds", String(seconds)];
  args.push("--rooms", String(rooms), "--processes", String(processes), "--json");
  if (serverCpus) args.push("--server-cpus", serverCpus);
  args.push("--phases", phases);
  const r = spawnSync(process.execPath, args, { encoding: "utf8", maxBuffer: 1 << 20 });
  const line = (r.stdout || "").trim().split("\n").pop();
  try {
    return JSON.parse(line);
  } catch (e) {
    return { error: (r.stderr || line || "no answer").trim() };
  }
}

// Runs one size up to --tries times; held when most of its runs hold. Returns the highest p99 of the runs that
// held, or null.
function trySize(o, n, rooms) {
  let holds = 0;
  let worst = 0;
  for (let t = 0; t < o.tries && holds <= o.tries / 2 && t - holds <= o.tries / 2; t++) {
    const load = os.loadavg()[0].toFixed(1);
    const r = run(n, rooms, o.seconds, o["server-cpus"], o.phases);
    const p99 = r.error ? Infinity : Math.max(r.streamLatencyMs.p99, r.callLatencyMs.p99);
    const ok = !r.error && r.lostClients === 0 && p99 <= o.p99;
    const cpu = r.servers ? r.servers.map((s) => s.cpuPercent).join("/") : "-";
    // What the load generator and the machine add: the probe rooms' p99, the busiest client thread's loop
    // delay and that of the idle driver thread.
    const rig = r.probeLatencyMs
      ? `  probe p99 ${r.probeLatencyMs.p99.toFixed(2)} ms  loop delay ${r.generatorLoopDelayP99Ms} / idle ${r.idleLoopDelayP99Ms} ms`
      : "";
    console.log(
      `processes ${n}  rooms ${rooms}  p99 ${r.error ? r.error : p99.toFixed(2) + " ms"}  cpu ${cpu}%  ` +
        `machine load ${load} -> ${os.loadavg()[0].toFixed(1)}${rig}  ${ok ? "held" : "not held"}`,
    );
    if (ok) {
      holds++;
      worst = Math.max(worst, p99);
    }
  }
  return holds > o.tries / 2 ? worst : null;
}

const o = options();
const rows = [];
for (const n of o.processes) {
  let rooms = o.start * n;
  let held = null;
  for (;;) {
    const p99 = trySize(o, n, rooms);
    if (p99 === null) break;
    held = { rooms, p99 };
    rooms = Math.ceil(rooms * o.step);
  }
  rows.push({ processes: n, held });
}
const one = rows.find((r) => r.processes === 1);
console.log(`\nrooms of 4 held with relay p99 <= ${o.p99} ms`);
console.log("processes  rooms  p99 ms  x one process");
for (const r of rows) {
  const rooms = r.held ? r.held.rooms : 0;
  const ratio = one && one.held && r.held ? (rooms / one.held.rooms).toFixed(2) : "-";
  console.log(
    `${String(r.processes).padEnd(9)}  ${String(rooms).padEnd(5)}  ${r.held ? r.held.p99.toFixed(2) : "-"}    ${ratio}`,
  );
}

const base = one && one.held ? one.held.rooms : 0;
if (o.againstOne.length && base) {
  const checks = o.againstOne.map(({ n, f }) => {
    const rooms = Math.ceil(f * base);
    console.log(`\n${n} processes at ${f} x the ${base} rooms of one: ${rooms} rooms`);
    return { n, f, rooms, p99: trySize(o, n, rooms) };
  });
  console.log(`\nprocesses  rooms  x one process  held at p99 <= ${o.p99} ms`);
  for (const c of checks)
    console.log(
      `${String(c.n).padEnd(9)}  ${String(c.rooms).padEnd(5)}  ${String(c.f).padEnd(13)}  ` +
        (c.p99 === null ? "no" : `yes (p99 ${c.p99.toFixed(2)} ms)`),
    );
}
