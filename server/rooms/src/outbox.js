// What the rooms send their members. A message is encoded once however many members receive it, and
// what one member is sent during one turn of the event loop leaves in one WebSocket frame, in the order
// it was queued: a "batch" message whose payload is the list of [type, payload] pairs. A turn with a
// single message for a member sends it as a plain message. Every message keeps its own server time.
const { Packr } = require("@colyseus/msgpackr");
const { ClientState } = require("@colyseus/core");
const L = require("./limits");
const clock = require("./clock");

const ROOM_DATA = 13;
const BATCH = "batch";
// A member's batch is split into frames of about this size, so no frame grows past what clients read.
const MAX_FRAME_BYTES = 64 * 1024;
const DEFAULT_TICK_MS = 2;
const DIRECT = process.env.ROOMS_DIRECT_WRITES !== "0";
const packr = new Packr({ useRecords: false });
const batchType = Buffer.from(packr.pack(BATCH));

// A frame goes straight to the client's socket as one buffer, its WebSocket header (final binary frame, not
// masked: the server's side) in front, whenever the library's own sender could not be writing anything at the
// same time: the client has joined (Colyseus holds back what a joining client is sent), the connection is
// open, its sender is idle with nothing queued, and the frame is under 64 KB. Otherwise the library sends it.
// Both paths write to the socket in the order they are called, so frames never interleave. A buffer given
// to the socket is never written again: the socket may hold it until the kernel takes it.
const OPEN = 1; // a WebSocket's readyState while open
const SENDER_IDLE = 0; // the state of ws' sender while it is not compressing or reading a blob
const MAX_DIRECT_BYTES = 0xffff;

function headerLength(bodyLength) {
  return bodyLength < 126 ? 2 : 4;
}

function writeHeader(out, bodyLength) {
  out[0] = 0x82; // FIN, binary
  if (bodyLength < 126) {
    out[1] = bodyLength;
  } else {
    out[1] = 126;
    out.writeUInt16BE(bodyLength, 2);
  }
}

function canWriteDirectly(client) {
  const ws = client.ref;
  const sender = ws && ws._sender;
  const socket = ws && ws._socket;
  return (
    client.state === ClientState.JOINED &&
    ws !== undefined &&
    ws.readyState === OPEN &&
    sender !== undefined &&
    sender._state === SENDER_IDLE &&
    Array.isArray(sender._queue) &&
    sender._queue.length === 0 &&
    sender._firstFragment === true &&
    socket !== undefined &&
    socket.writable &&
    !socket.destroyed
  );
}

// An encoded message: the msgpack of [type, payload], and, made the first time it is sent alone, its
// plain frame (code, type, payload), with and without its WebSocket header.
class Encoded {
  constructor(type, payload) {
    this.type = type;
    this.item = Buffer.from(packr.pack([type, payload]));
    this.single = null;
    this.wire = null;
  }

  get frame() {
    if (!this.single) {
      this.single = Buffer.allocUnsafe(this.item.length);
      this.fill(this.single, 0);
    }
    return this.single;
  }

  get wireFrame() {
    if (!this.wire) {
      const n = this.item.length;
      this.wire = Buffer.allocUnsafe(headerLength(n) + n);
      writeHeader(this.wire, n);
      this.fill(this.wire, headerLength(n));
    }
    return this.wire;
  }

  // The plain frame at out[at...]: the item with the room-data code in place of its array header.
  fill(out, at) {
    out[at] = ROOM_DATA;
    this.item.copy(out, at + 1, 1);
  }

  get byteLength() {
    return this.item.length;
  }
}

function arrayHeaderLength(n) {
  return n < 16 ? 1 : n < 0x10000 ? 3 : 5;
}

function writeArrayHeader(out, at, n) {
  if (n < 16) {
    out[at] = 0x90 | n;
  } else if (n < 0x10000) {
    out[at] = 0xdc;
    out.writeUInt16BE(n, at + 1);
  } else {
    out[at] = 0xdd;
    out.writeUInt32BE(n, at + 1);
  }
}

function batchLength(messages) {
  let length = 1 + batchType.length + arrayHeaderLength(messages.length);
  for (let i = 0; i < messages.length; i++) length += messages[i].byteLength;
  return length;
}

// A batch frame (code, "batch", the list of items) of `length` bytes in one buffer, `head` bytes free in front.
function batchBuffer(messages, length, head) {
  const out = Buffer.allocUnsafe(head + length);
  let at = head;
  out[at++] = ROOM_DATA;
  batchType.copy(out, at);
  at += batchType.length;
  writeArrayHeader(out, at, messages.length);
  at += arrayHeaderLength(messages.length);
  for (let i = 0; i < messages.length; i++) {
    messages[i].item.copy(out, at);
    at += messages[i].byteLength;
  }
  return out;
}

function batchFrame(messages) {
  if (messages.length === 1) return messages[0].frame;
  return batchBuffer(messages, batchLength(messages), 0);
}

// Sends one frame of messages to a client: straight to its socket when that is safe, else through ws.
function sendFrame(client, messages) {
  if (DIRECT && canWriteDirectly(client)) {
    if (messages.length === 1) {
      if (messages[0].byteLength <= MAX_DIRECT_BYTES) return client.ref._socket.write(messages[0].wireFrame);
    } else {
      const length = batchLength(messages);
      if (length <= MAX_DIRECT_BYTES) {
        const out = batchBuffer(messages, length, headerLength(length));
        writeHeader(out, length);
        return client.ref._socket.write(out);
      }
    }
  }
  client.enqueueRaw(batchFrame(messages));
}

// A client's queue is an array of its own, kept from turn to turn; `due` lists the clients with something
// queued in the order they were first queued to, and trades places with `spare` at each flush.
const QUEUE = Symbol("queued messages");
let due = [];
let spare = [];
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
      sendFrame(client, messages.slice(from, i));
      from = i;
      bytes = messages[i].byteLength;
    }
  }
  sendFrame(client, from === 0 ? messages : messages.slice(from));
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
  const clients = due;
  due = spare;
  for (let i = 0; i < clients.length; i++) flush(clients[i]);
  clients.length = 0;
  spare = clients;
  if (TICK_MS > 0) {
    const rest = lastFlush + TICK_MS - performance.now();
    if (rest > 0) Atomics.wait(sleeper, 0, 0, rest);
    lastFlush = performance.now();
  }
}

// Queues an encoded message for a client; it leaves at the end of this turn of the event loop.
function queue(client, encoded) {
  let messages = client[QUEUE];
  if (messages === undefined) messages = client[QUEUE] = [];
  if (messages.length === 0) {
    due.push(client);
    if (!scheduled) {
      scheduled = true;
      setImmediate(flushAll);
    }
  }
  messages.push(encoded);
}

// Sends what is queued for a client at once (before its connection is closed).
function flush(client) {
  const messages = client[QUEUE];
  if (messages === undefined || messages.length === 0) return;
  sendNow(client, messages);
  messages.length = 0;
}

// Forgets what is queued for a client that has gone.
function drop(client) {
  if (client[QUEUE] !== undefined) client[QUEUE].length = 0;
}

// For clients of the room server: calls fn(type, payload) for a message, or for each message of a batch.
function unbatch(type, payload, fn) {
  if (type !== BATCH) return fn(type, payload);
  for (const [t, p] of payload) fn(t, p);
}

module.exports = { Encoded, queue, flush, drop, unbatch, BATCH };
