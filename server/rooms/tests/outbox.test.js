// The outbox's frames as a client's WebSocket reads them: every length at the edges of the 7- and 16-bit
// headers, plain and batched, written straight to the socket or through the WebSocket library, mixed on
// one connection. The written buffers are read only after everything has been sent, as a socket that
// holds them until the kernel takes them would send them.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { Receiver, Sender } = require("ws");
const { unpack } = require("@colyseus/msgpackr");
const { ClientState } = require("@colyseus/core");
const outbox = require("../src/outbox");

// A joined client over a socket that keeps every buffer it is given, with ws' own sender behind
// enqueueRaw; `busy` makes the sender look in the middle of a frame of its own.
function fakeClient() {
  const written = [];
  const socket = {
    writable: true,
    destroyed: false,
    cork() {},
    uncork() {},
    write(chunk) {
      written.push(chunk);
      return true;
    },
  };
  const sender = new Sender(socket);
  const ref = { readyState: 1, _sender: sender, _socket: socket, bufferedAmount: 0 };
  const client = {
    state: ClientState.JOINED,
    ref,
    library: 0,
    enqueueRaw(data) {
      client.library++;
      sender.send(data, { binary: true, fin: true, mask: false, compress: false });
    },
  };
  return { client, written, sender };
}

// The messages a client reads from the bytes written, in order.
function read(written) {
  const receiver = new Receiver({ isServer: false, binaryType: "nodebuffer", maxPayload: 0 });
  const heard = [];
  receiver.on("message", (data) => {
    assert.equal(data[0], 13, "room data code");
    const length = data[1] & 0x1f;
    const type = data.toString("latin1", 2, 2 + length);
    outbox.unbatch(type, unpack(data.subarray(2 + length)), (t, p) => heard.push([t, p]));
  });
  let failure = null;
  receiver.on("error", (e) => (failure = e));
  receiver.write(Buffer.concat(written));
  assert.equal(failure, null, failure && failure.message);
  return heard;
}

// A call whose plain frame is `frameLength` bytes long.
function callOfLength(frameLength, id) {
  for (let n = Math.max(0, frameLength - 40); n <= frameLength; n++) {
    const e = new outbox.Encoded("rpc", [1, 0, 1001, "F", [id, "x".repeat(n)]]);
    if (e.byteLength === frameLength) return e;
  }
  throw new Error(`no call of ${frameLength} bytes`);
}

const edges = [
  ...Array.from({ length: 12 }, (_, i) => 120 + i),
  ...Array.from({ length: 10 }, (_, i) => 65530 + i),
  20,
  70000,
];

test("plain and batched frames at every header edge arrive whole and in order, however they are written", () => {
  const { client, written, sender } = fakeClient();
  const sent = [];
  const turn = (messages, busy = false) => {
    for (const m of messages) {
      outbox.queue(client, m);
      sent.push(m);
    }
    // The library's sender in the middle of a frame of its own: the outbox must leave the socket to it.
    if (busy) sender._queue.push([() => {}]);
    outbox.flush(client);
    if (busy) sender._queue.length = 0;
  };
  let id = 0;
  // One message a turn: a plain frame of each length.
  for (const n of edges) turn([callOfLength(n, id++)]);
  // Batches whose frame (code, "batch", list header, items) lands on each edge.
  for (const n of edges) {
    const first = callOfLength(30, id++);
    const overhead = 1 + 6 + 1; // code, the type "batch", a list of two
    const second = callOfLength(Math.max(20, n - overhead - first.byteLength), id++);
    turn([first, second]);
  }
  // Sixteen messages and more take a longer list header; past 64 KB a turn is split over frames.
  turn(Array.from({ length: 17 }, () => callOfLength(60, id++)));
  turn(Array.from({ length: 9 }, () => callOfLength(14000, id++)));
  // Turns the library writes, between turns written directly.
  turn([callOfLength(125, id++)], true);
  turn([callOfLength(126, id++), callOfLength(40, id++)], true);
  turn([callOfLength(300, id++)]);

  const heard = read(written);
  assert.deepEqual(
    heard.map(([type, p]) => [type, p[4][0], p[4][1].length]),
    sent.map((m) => {
      const [type, p] = unpack(m.item);
      return [type, p[4][0], p[4][1].length];
    }),
  );
  // Both ways were taken: the library for the busy sender and the frames of 64 KB and more.
  assert.ok(client.library >= 4, `library frames ${client.library}`);
  assert.ok(written.length > client.library * 2, "frames written directly");
});

test("a frame for a client that has not joined, or whose connection is closing, goes through the library", () => {
  for (const change of [(c) => (c.state = ClientState.JOINING), (c) => (c.ref.readyState = 2)]) {
    const { client, written } = fakeClient();
    change(client);
    outbox.queue(client, callOfLength(100, 1));
    outbox.flush(client);
    assert.equal(client.library, 1);
    assert.equal(read(written).length, 1);
  }
});

test("at the end of a turn every client gets what was queued to it since its last frame, in order, and a dropped one nothing", async () => {
  const a = fakeClient();
  const b = fakeClient();
  const c = fakeClient();
  const ids = (written) => read(written).map(([, p]) => p[4][0]);
  for (let turn = 0; turn < 3; turn++) {
    const base = turn * 10;
    outbox.queue(a.client, callOfLength(50, base + 1));
    outbox.queue(b.client, callOfLength(50, base + 2));
    outbox.queue(a.client, callOfLength(50, base + 3));
    outbox.flush(a.client); // as before a client is disconnected
    outbox.queue(a.client, callOfLength(50, base + 4));
    outbox.queue(c.client, callOfLength(50, base + 5));
    outbox.drop(b.client);
    outbox.queue(c.client, callOfLength(50, base + 6));
    await new Promise((resolve) => setImmediate(resolve));
  }
  assert.deepEqual(ids(a.written), [1, 3, 4, 11, 13, 14, 21, 23, 24]);
  assert.deepEqual(ids(b.written), []);
  assert.deepEqual(ids(c.written), [5, 6, 15, 16, 25, 26]);
  // One frame a turn for c (its two calls batched), two for a (the flush, then the rest of the turn).
  assert.equal(c.written.length, 3);
  assert.equal(a.written.length, 6);
});
