// Several room-server processes on one machine sharing one lobby and matchmaking through Redis:
//   node src/cluster.js [--processes N] [--port P] [--host H]
// Process i listens on port P + i and is reached there (its PUBLIC_ADDRESS), so a client matchmade on
// any of them opens its room socket on the process that hosts the room. REDIS_URL names the Redis to
// share; without it (and with more than one process) a private redis-server is started on a free
// loopback port and stopped with the rest. Prints "listening on PORT" for each process; SIGINT or
// SIGTERM stops them all.
const path = require("path");
const { freePort, startChild } = require("./processes");

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 && process.argv[i + 1] !== undefined ? process.argv[i + 1] : fallback;
}

const processes = Number(option("processes", process.env.ROOMS_PROCESSES || 1));
const port = Number(option("port", process.env.PORT || 2567));
const host = option("host", process.env.HOST || "127.0.0.1");
const children = [];
let stopping = false;

const running = (c) => c.exitCode === null && c.signalCode === null;

// The servers first, then the Redis they share.
async function stop(code) {
  if (stopping) return;
  stopping = true;
  for (const c of children.slice().reverse()) {
    if (!running(c)) continue;
    const exited = new Promise((resolve) => c.once("exit", resolve));
    c.kill("SIGTERM");
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    if (running(c)) c.kill("SIGKILL");
  }
  process.exit(code);
}

async function main() {
  if (!Number.isInteger(processes) || processes < 1) throw new Error("--processes is a whole number from 1");
  if (!Number.isInteger(port) || port < 1 || port + processes - 1 > 65535) throw new Error("bad --port");
  let redisUrl = process.env.REDIS_URL || "";
  if (processes > 1 && !redisUrl) {
    const redisPort = await freePort();
    const args = ["--port", String(redisPort), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"];
    children.push(await startChild("redis-server", args, {}, /Ready to accept connections/, 15000, { detached: true }));
    redisUrl = `redis://127.0.0.1:${redisPort}`;
    console.log(`redis on ${redisUrl}`);
  }
  for (let i = 0; i < processes; i++) {
    const own = port + i;
    const env = { REDIS_URL: redisUrl, PUBLIC_ADDRESS: processes > 1 ? `${host}:${own}` : "" };
    const args = [path.join(__dirname, "index.js"), "--port", String(own), "--host", host];
    const child = await startChild(process.execPath, args, env, /listening on/, 15000, { detached: true });
    children.push(child);
    console.log(`listening on ${own}`);
    child.stdout.pipe(process.stdout);
    child.stderr.pipe(process.stderr);
    child.once("exit", (code) => {
      if (stopping) return;
      console.error(`room server on ${own} exited (${code}): stopping the others`);
      stop(1);
    });
  }
}

process.on("SIGTERM", () => stop(0));
process.on("SIGINT", () => stop(0));
main().catch((e) => {
  console.error(`room servers failed to start: ${e && e.message}`);
  stop(1);
});
