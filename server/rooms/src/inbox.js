// What the members send, read straight off the socket's chunks. A chunk that holds whole, final, masked
// binary frames (what the game's clients send) is cut into those frames here, each unmasked in place and
// given to the connection as its "message" event, as the WebSocket library's receiver would give it;
// everything else (a ping or pong, a close, a text or fragmented frame, a frame split across chunks, one
// past the size limit) goes to that receiver from its first byte on, and the chunks after it too, until the
// receiver stands between frames again. The library's own path for every message costs a stream write,
// its parsing loop and two events; on a busy server that is a large share of the work a message makes.
const DIRECT = process.env.ROOMS_DIRECT_READS !== "0";
const OPEN = 1; // a WebSocket's readyState while open
const GET_INFO = 0; // the receiver's state between frames
const FINAL_BINARY = 0x82; // FIN, no extension bits, binary
const MASKED = 0x80;

// The receiver has nothing of a frame or a message in hand, and takes more: a frame may start here.
function betweenFrames(ws, receiver) {
  const w = receiver._writableState;
  return (
    ws.readyState === OPEN &&
    receiver._state === GET_INFO &&
    receiver._bufferedBytes === 0 &&
    receiver._fragmented === 0 &&
    !receiver._errored &&
    w !== undefined &&
    w.length === 0 &&
    !w.writing &&
    !w.corked &&
    !w.ending
  );
}

// The frame at chunk[at...] when it is whole and one this reader takes: its header's and its payload's
// lengths in `frame`, and true.
const frame = { head: 0, length: 0 };

function wholeFrame(chunk, at, maxPayload) {
  const left = chunk.length - at;
  if (left < 6 || chunk[at] !== FINAL_BINARY || (chunk[at + 1] & MASKED) === 0) return false;
  let length = chunk[at + 1] & 0x7f;
  let head = 6;
  if (length === 126) {
    length = chunk.readUInt16BE(at + 2);
    head = 8;
  } else if (length === 127) {
    return false;
  }
  if ((maxPayload > 0 && length > maxPayload) || head + length > left) return false;
  frame.head = head;
  frame.length = length;
  return true;
}

function unmask(data, chunk, maskAt) {
  const m0 = chunk[maskAt];
  const m1 = chunk[maskAt + 1];
  const m2 = chunk[maskAt + 2];
  const m3 = chunk[maskAt + 3];
  const n = data.length;
  let i = 0;
  for (; i + 3 < n; i += 4) {
    data[i] ^= m0;
    data[i + 1] ^= m1;
    data[i + 2] ^= m2;
    data[i + 3] ^= m3;
  }
  if (i < n) data[i++] ^= m0;
  if (i < n) data[i++] ^= m1;
  if (i < n) data[i] ^= m2;
}

// Reads a server-side WebSocket's frames this way from now on. Returns whether it does.
function attach(ws) {
  const receiver = ws && ws._receiver;
  if (!DIRECT || !receiver || typeof receiver.write !== "function" || receiver.direct !== undefined) return false;
  const write = receiver.write;
  receiver.direct = 0; // frames read here, for tests
  receiver.write = function (chunk, encoding, done) {
    if (!Buffer.isBuffer(chunk) || !betweenFrames(ws, receiver)) return write.call(receiver, chunk, encoding, done);
    let at = 0;
    while (wholeFrame(chunk, at, receiver._maxPayload)) {
      const start = at + frame.head;
      at = start + frame.length;
      const data = chunk.subarray(start, at);
      unmask(data, chunk, start - 4);
      receiver.direct++;
      ws.emit("message", data, true);
      if (at === chunk.length) return true;
    }
    return write.call(receiver, at === 0 ? chunk : chunk.subarray(at), encoding, done);
  };
  return true;
}

module.exports = { attach };
