// Child processes of the launcher (cluster.js), the tests and the load test (bench/rooms_load.js): free
// loopback ports and programs that say when they are ready. Nothing here loads the server's packages.
const { spawn } = require("child_process");
const net = require("net");

// A loopback port free at the time of asking.
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Starts a program and resolves with it once its output matches `ready` (a server process, redis-server).
// A detached child has a process group of its own: a Ctrl-C in the terminal does not reach it, and the
// program that started it stops it in its own order.
function startChild(command, args, env, ready, ms = 15000, { detached = false } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, {
      env: { ...process.env, ...env },
      stdio: ["ignore", "pipe", "pipe"],
      detached,
    });
    let out = "";
    const timer = setTimeout(() => reject(new Error(`${command} did not start: ${out}`)), ms);
    child.stdout.on("data", (d) => {
      out += d;
      if (ready.test(out)) {
        clearTimeout(timer);
        resolve(child);
      }
    });
    child.stderr.on("data", (d) => {
      out += d;
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`${command} exited ${code}: ${out}`));
    });
  });
}

module.exports = { freePort, startChild };
