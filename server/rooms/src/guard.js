// What keeps one process up and its honest rooms on time under hostile clients: connections and rooms
// per address, the byte budget of the buffered calls of every room together, and, when the event loop
// falls behind, shedding of the heaviest senders first (their messages are refused; a sender that keeps
// on is disconnected by its room).
const L = require("./limits");
const clock = require("./clock");

const connections = new Map(); // address -> open TCP connections
let connectionCount = 0;

// Counts the HTTP server's connections (matchmaking and room sockets alike); one past the limits of its
// address or of the process is closed at once.
function watchConnections(httpServer) {
  httpServer.on("connection", (socket) => {
    const address = socket.remoteAddress || "";
    const n = (connections.get(address) || 0) + 1;
    if (n > L.CONNECTIONS_PER_ADDRESS || connectionCount >= L.MAX_CONNECTIONS) {
      socket.destroy();
      return;
    }
    connections.set(address, n);
    connectionCount++;
    socket.once("close", () => {
      connectionCount--;
      const left = connections.get(address) - 1;
      if (left > 0) connections.set(address, left);
      else connections.delete(address);
    });
  });
}

const roomsOf = new Map(); // address -> rooms hosted here that it created

function roomOpened(address) {
  const n = roomsOf.get(address) || 0;
  if (n >= L.ROOMS_PER_ADDRESS) return false;
  roomsOf.set(address, n + 1);
  return true;
}

function roomClosed(address) {
  const n = (roomsOf.get(address) || 0) - 1;
  if (n > 0) roomsOf.set(address, n);
  else roomsOf.delete(address);
}

let buffered = 0; // bytes of every room's buffered calls and instantiations

function reserveBuffered(bytes) {
  if (buffered + bytes > L.MAX_PROCESS_BUFFERED_BYTES) return false;
  buffered += bytes;
  return true;
}

function releaseBuffered(bytes) {
  buffered -= bytes;
}

const senders = new Set(); // members of every room here: { cost: DecayingRate, shedUntil }
let monitor;
let lastTick = 0;

// Once an event loop late by the shedding lag: the heaviest senders above the floor are shed until
// what is left makes half of the load or less.
function shedHeaviest(now) {
  const ranked = [...senders].map((m) => [m, m.cost.perSecond(now)]).sort((a, b) => b[1] - a[1]);
  const total = ranked.reduce((n, [, c]) => n + c, 0);
  let shed = 0;
  for (const [m, cost] of ranked) {
    if (cost < L.SHED_FLOOR || shed >= total / 2) break;
    if (!(m.shedUntil > now)) m.shedTold = false;
    m.shedUntil = now + L.SHED_MS;
    shed += cost;
  }
}

function tick() {
  const now = Date.now();
  const late = now - lastTick - 100;
  lastTick = now;
  if (late > L.SHED_LAG_MS) shedHeaviest(clock.now());
}

function addSender(m) {
  senders.add(m);
  if (!monitor) {
    lastTick = Date.now();
    monitor = setInterval(tick, 100);
    monitor.unref();
  }
}

function removeSender(m) {
  senders.delete(m);
  if (senders.size === 0 && monitor) {
    clearInterval(monitor);
    monitor = undefined;
  }
}

const isShed = (m, now) => m.shedUntil > now;

module.exports = {
  watchConnections,
  roomOpened,
  roomClosed,
  reserveBuffered,
  releaseBuffered,
  bufferedBytes: () => buffered,
  addSender,
  removeSender,
  isShed,
  shedHeaviest,
};
