// What the rooms send their members. A message is encoded once however many members receive it, and
// what one member is sent during one turn of the event loop leaves in one WebSocket frame, in the order
// it was queued: a "batch" message whose payload is the list of [type, payload] pairs. A turn with a
// single message for a member sends it as a plain message. Every message keeps its own server time.
const { Packr } = require("@colyseus/msgpackr");
const L = require("./limits");
const clock = require("./clock");

const ROOM_DATA = 13;
const BATCH = "batch";
// A member's batch is split into frames of about this size, so no frame grows past what clients read.
const MAX_FRAME_BYTES = 64 * 1024;
const DEFAULT_TICK_MS = 2;
const packr = new Packr({ useRecords: false });
const batchType = Buffer.from(packr.pack(BATCH));

// An encoded message: the msgpack of [type, payload], and, made the first time it is sent alone, its
// plain frame (code, type, payload).
class Encoded {
  constructor(type, payload) {
    this.type = type;
    this.item = Buffer.from(packr.pack([type, payload]));
    this.single = null;
  }

  get frame() {
    if (!this.single) {
      this.single = Buffer.allocUnsafe(this.item.length);
      this.single[0] = ROOM_DATA;
      this.item.copy(this.single, 1, 1);
    }
    return this.single;
  }

  get byteLength() {
    return this.item.length;
  }
}

function arrayHeader(n) {
  if (n < 16) return Buffer.from([0x90 | n]);
  const b = Buffer.allocUnsafe(n < 0x10000 ? 3 : 5);
  if (n < 0x10000) {
    b[0] = 0xdc;
    b.writeUInt16BE(n, 1);
  } else {
    b[0] = 0xdd;
    b.writeUInt32BE(n, 1);
  }
  return b;
}

function batchFrame(messages) {
  if (messages.length === 1) return messages[0].frame;
  const parts = [Buffer.from([ROOM_DATA]), batchType, arrayHeader(messages.length)];
  for (const m of messages) parts.push(m.item);
  return Buffer.concat(parts);
}

const pending = new Map(); // client -> Encoded[]
let scheduled = false;

// A client that does not read what it is sent is disconnected before its unsent bytes grow past the limit.
function sendNow(client, messages) {
  if (client.ref && client.ref.bufferedAmount > L.MAX_UNSENT_BYTES) {
    client.ref.terminate();
    return;
  }
  let from = 0;
  let bytes = 0;
  for (let i = 0; i < messages.length; i++) {
    bytes += messages[i].byteLength;
    if (bytes > MAX_FRAME_BYTES && i > from) {
      client.enqueueRaw(batchFrame(messages.slice(from, i)));
      from = i;
      bytes = messages[i].byteLength;
    }
  }
  client.enqueueRaw(batchFrame(from === 0 ? messages : messages.slice(from)));
}

// The server's tick: after a turn that sent something, the process sleeps until TICK_MS have passed since the
// last such turn, so that what the clients send meanwhile is read in one go. On this loopback machine each
// write to a socket costs tens of microseconds (the receiver's TCP input and its wake-up run in it), and
// each turn of the event loop its own: fewer, fuller turns make fewer writes and less work per message,
// for at most TICK_MS of wait on a message. A turn longer than the tick does not sleep at all. Under a clock
// that runs faster than the wall the tick is as much shorter, so a faster game meets the same server.
const TICK_MS = tickMs(process.env.ROOMS_TICK_MS) / clock.scale;
const sleeper = new Int32Array(new SharedArrayBuffer(4));
let lastFlush = 0;

function tickMs(value) {
  if (value === undefined || value === "") return DEFAULT_TICK_MS;
  const v = Number(value);
  return Number.isFinite(v) && v >= 0 && v <= 20 ? v : DEFAULT_TICK_MS;
}

function flushAll() {
  scheduled = false;
  for (const [client, messages] of pending) sendNow(client, messages);
  pending.clear();
  if (TICK_MS > 0) {
    const rest = lastFlush + TICK_MS - performance.now();
    if (rest > 0) Atomics.wait(sleeper, 0, 0, rest);
    lastFlush = performance.now();
  }
}

// Queues an encoded message for a client; it leaves at the end of this turn of the event loop.
function queue(client, encoded) {
  const messages = pending.get(client);
  if (messages) return messages.push(encoded);
  pending.set(client, [encoded]);
  if (!scheduled) {
    scheduled = true;
    setImmediate(flushAll);
  }
}

// Sends what is queued for a client at once (before its connection is closed).
function flush(client) {
  const messages = pending.get(client);
  if (!messages) return;
  pending.delete(client);
  sendNow(client, messages);
}

// Forgets what is queued for a client that has gone.
function drop(client) {
  pending.delete(client);
}

// For clients of the room server: calls fn(type, payload) for a message, or for each message of a batch.
function unbatch(type, payload, fn) {
  if (type !== BATCH) return fn(type, payload);
  for (const [t, p] of payload) fn(t, p);
}

module.exports = { Encoded, queue, flush, drop, unbatch, BATCH };
