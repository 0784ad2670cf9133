#!/usr/bin/env node
// The rooms of 4 the room server holds with a relay p99 (streams and calls) under a limit, for each
// number of processes: runs bench/rooms_load.js with more rooms each time until the p99 is past the
// limit or a client is lost, and prints per process count the most rooms held and the ratio to one
// process.
//
//   node bench/rooms_capacity.js [--processes 1,2,4] [--start 100] [--step 1.2] [--p99 10] [--seconds 10]
//                                [--tries 1] [--server-cpus 8-14] [--phases room|spread]
//
// --start is the first try's rooms per process; each further try has --step times as many. With --tries N each
// size is run up to N times and held when most of its runs hold, so that one run disturbed by the machine's
// other work does not decide it either way.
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
  };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!(key in o) || argv[i + 1] === undefined) throw new Error(`unknown option ${argv[i]}`);
    o[key] = ["processes", "server-cpus", "phases"].includes(key) ? argv[i + 1] : Number(argv[i + 1]);
  }
  o.processes = o.processes.split(",").map(Number);
  if (o.processes.some((n) => !Number.isInteger(n) || n < 1) || !(o.step > 1) || !(o.tries >= 1))
    throw new Error("bad options");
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

const o = options();
const rows = [];
for (const n of o.processes) {
  let rooms = o.start * n;
  let held = null;
  for (;;) {
    let holds = 0;
    let worst = 0; // the highest p99 of the runs that held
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
    if (holds <= o.tries / 2) break;
    held = { rooms, p99: worst };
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
