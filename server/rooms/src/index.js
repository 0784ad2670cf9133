// The room server: `node src/index.js [--port N] [--host H]`, or PORT / HOST / REDIS_URL from the
// environment. Port 0 picks a free one; the chosen port is printed as "listening on PORT".
const { startServer } = require("./server");

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 && process.argv[i + 1] !== undefined ? process.argv[i + 1] : fallback;
}

const port = Number(option("port", process.env.PORT || 2567));
const host = option("host", process.env.HOST || "127.0.0.1");
const redisUrl = process.env.REDIS_URL || undefined;

startServer({ port, host, redisUrl, publicAddress: process.env.PUBLIC_ADDRESS })
  .then(({ gameServer, port: actual }) => {
    // Once: a launcher and a terminal may both pass the same Ctrl-C on.
    let stopping;
    const stop = () => {
      if (stopping) return;
      stopping = gameServer.gracefullyShutdown(false).then(() => process.exit(0));
      setTimeout(() => process.exit(0), 3000).unref(); // a shared Redis gone first would hold it
    };
    process.on("SIGTERM", stop);
    process.on("SIGINT", stop);
    // Only now: whoever waits for this line may stop the server at once.
    console.log(`listening on ${actual}`);
  })
  .catch((e) => {
    console.error(`room server failed to start: ${e && e.message}`);
    process.exit(1);
  });
