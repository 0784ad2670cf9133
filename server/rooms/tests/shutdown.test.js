// The room server as README starts it stops on SIGTERM and on SIGINT cleanly: exit 0, nothing on stderr.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("child_process");
const path = require("path");

for (const signal of ["SIGTERM", "SIGINT"]) {
  test(`the server stops on ${signal} without an error`, async () => {
    const server = spawn("node", [path.join(__dirname, "..", "src", "index.js"), "--port", "0"], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    let err = "";
    server.stdout.on("data", (d) => (out += d));
    server.stderr.on("data", (d) => (err += d));
    const exited = new Promise((resolve) => server.once("exit", (code) => resolve(code)));
    const started = Date.now();
    while (!out.includes("listening on") && server.exitCode === null && Date.now() - started < 20000)
      await new Promise((r) => setTimeout(r, 20));
    assert.match(out, /listening on \d+/);
    server.kill(signal);
    assert.equal(await exited, 0);
    assert.equal(err, "");
    assert.doesNotMatch(out, /error/);
  });
}
