// Frames read straight off the socket give the connection what the WebSocket library's own receiver gives
// it: the same messages, pings, pongs, closes and errors in the same order, whatever the frames and however
// the bytes are cut into chunks. Each case feeds the same chunks to a connection read this way and to one
// read by the library alone, and compares what each heard.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { Duplex } = require("node:stream");
const { WebSocket } = require("ws");
const inbox = require("../src/inbox");

const MAX_PAYLOAD = 80 * 1024;

// A server-side connection over a socket that takes whatever it is written; `heard` lists its events.
function connection(direct, maxPayload = MAX_PAYLOAD) {
  const socket = new Duplex({ read() {}, write: (chunk, encoding, done) => done() });
  const ws = new WebSocket(null, undefined, { autoPong: true });
  ws.setSocket(socket, Buffer.alloc(0), { allowSynchronousEvents: true, maxPayload });
  const heard = [];
  ws.on("message", (data, binary) => heard.push(["message", binary, Buffer.from(data).toString("hex")]));
  ws.on("ping", (data) => heard.push(["ping", data.toString("hex")]));
  ws.on("pong", (data) => heard.push(["pong", data.toString("hex")]));
  ws.on("close", (code) => heard.push(["close", code]));
  ws.on("error", (e) => heard.push(["error", e.code]));
  if (direct) assert.equal(inbox.attach(ws), true);
  return { ws, socket, heard };
}

// A client's frame: opcode byte (FIN and opcode), the payload masked with a key of its own. Each key's first
// byte has its top bit set, so a reader that took a frame's second byte for its first would find a mask bit.
let keys = 0;
function frame(first, payload, { masked = true } = {}) {
  const n = payload.length;
  const length = n < 126 ? 2 : n < 0x10000 ? 4 : 10;
  const head = Buffer.alloc(length + (masked ? 4 : 0));
  head[0] = first;
  const maskBit = masked ? 0x80 : 0;
  if (n < 126) head[1] = maskBit | n;
  else if (n < 0x10000) {
    head[1] = maskBit | 126;
    head.writeUInt16BE(n, 2);
  } else {
    head[1] = maskBit | 127;
    head.writeBigUInt64BE(BigInt(n), 2);
  }
  if (!masked) return Buffer.concat([head, payload]);
  keys++;
  const key = Buffer.from([0x80 | (keys * 37), keys * 11, keys * 5 + 1, keys * 101].map((b) => b & 0xff));
  key.copy(head, length);
  const body = Buffer.from(payload.map((b, i) => b ^ key[i & 3]));
  return Buffer.concat([head, body]);
}

const binary = (n, seed = n) => frame(0x82, Buffer.from(Array.from({ length: n }, (_, i) => (i * 7 + seed) & 0xff)));
const close = frame(0x88, Buffer.from([0x03, 0xe8]));

// The chunkings every stream of frames is fed in: whole, in two at every byte of its start, in pieces of a
// fixed size, and at seeded random cuts.
function chunkings(bytes) {
  const cuts = [[bytes]];
  for (let at = 1; at < Math.min(bytes.length, 600); at++) cuts.push([bytes.subarray(0, at), bytes.subarray(at)]);
  for (const size of [1, 2, 5, 6, 7, 8, 64, 1000, 70000]) {
    const pieces = [];
    for (let at = 0; at < bytes.length; at += size) pieces.push(bytes.subarray(at, at + size));
    cuts.push(pieces);
  }
  let seed = 7;
  for (let round = 0; round < 5; round++) {
    const pieces = [];
    for (let at = 0; at < bytes.length;) {
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      const size = 1 + (seed % 300);
      pieces.push(bytes.subarray(at, at + size));
      at += size;
    }
    cuts.push(pieces);
  }
  return cuts;
}

// Errors and closes come a tick or so after the frame that caused them.
const settle = () => new Promise((resolve) => setTimeout(resolve, 20));

// Feeds each chunking to a direct and a library-read connection; returns what the direct ones heard and the
// frames they read directly, in all.
async function sameAsTheLibrary(frames, maxPayload) {
  const bytes = Buffer.concat(frames);
  const runs = chunkings(bytes).map((pieces) => ({
    pieces,
    a: connection(true, maxPayload),
    b: connection(false, maxPayload),
  }));
  for (const { pieces, a, b } of runs)
    // Each connection unmasks in place: each gets its own copy of the bytes.
    for (const piece of pieces) {
      a.socket.emit("data", Buffer.from(piece));
      b.socket.emit("data", Buffer.from(piece));
    }
  await settle();
  for (const { pieces, a, b } of runs) {
    assert.deepEqual(a.heard, b.heard, `chunks of ${pieces.map((p) => p.length).join(",")}`);
    assert.ok(b.heard.length > 0);
  }
  return { heard: runs[0].a.heard, direct: runs.reduce((n, r) => n + r.a.ws._receiver.direct, 0) };
}

test("data frames at every length edge arrive whole and in order, read directly where a chunk holds them", async () => {
  const sizes = [0, 1, 2, 3, 4, 5, 40, 120, 125, 126, 127, 128, 1000, 65535, 65536, 70000];
  const { heard, direct } = await sameAsTheLibrary(sizes.map((n) => binary(n)));
  assert.equal(heard.length, sizes.length);
  // The whole stream in one chunk: all but the frame with a 64-bit length are read directly.
  assert.ok(direct >= sizes.length - 1, `only ${direct} frames read directly`);
});

test("pings, pongs, text, fragmented messages and a close between data frames keep their order", async () => {
  const frames = [
    binary(30, 1),
    frame(0x89, Buffer.from("hi")),
    binary(30, 2),
    frame(0x81, Buffer.from("héllo, room", "utf8")),
    binary(200, 3),
    frame(0x02, Buffer.from("first part ")),
    frame(0x8a, Buffer.from("pong in between")),
    frame(0x80, Buffer.from("last part")),
    binary(31, 4),
    frame(0x8a, Buffer.alloc(0)),
    binary(0, 5),
    binary(126, 6),
    close,
    binary(30, 7),
  ];
  const { heard, direct } = await sameAsTheLibrary(frames);
  assert.ok(direct > 0);
  assert.deepEqual(
    heard.map((e) => e[0]),
    [
      "message",
      "ping",
      "message",
      "message",
      "message",
      "pong",
      "message",
      "message",
      "pong",
      "message",
      "message",
      "close",
    ],
  );
});

test("frames the library refuses are refused the same: unmasked, too large, reserved bits, bad text", async () => {
  const limit = 1000;
  const refused = [
    frame(0x82, Buffer.from("not masked"), { masked: false }),
    binary(limit + 1),
    // A new message while a fragmented one is still open.
    Buffer.concat([frame(0x02, Buffer.from("open fragment")), binary(10, 3)]),
    frame(0xc2, Buffer.from("compressed bit without the extension")),
    frame(0x81, Buffer.from([0xff, 0xfe])),
    frame(0x83, Buffer.from("reserved opcode")),
  ];
  for (const bad of refused) {
    const { heard } = await sameAsTheLibrary([binary(10, 1), bad, binary(10, 2)], limit);
    const what = `${bad.subarray(0, 2).toString("hex")}: ${JSON.stringify(heard)}`;
    assert.ok(
      heard.some((e) => e[0] === "error"),
      `no error for ${what}`,
    );
    assert.equal(heard.filter((e) => e[0] === "message").length, 1, what);
  }
});

test("a connection that is closing hands everything to the library, and a second reader is not stacked", () => {
  const a = connection(true);
  assert.equal(inbox.attach(a.ws), false);
  a.ws.close(1000);
  a.socket.emit("data", Buffer.concat([binary(10), binary(20)]));
  assert.equal(a.ws._receiver.direct, 0);
});
