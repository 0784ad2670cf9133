// Reading msgpack without building it, for messages the room relays as the sender wrote them. Only the
// plain forms are read (nil, booleans, numbers, strings, binaries, arrays, maps): anything else (extension
// types, nesting deeper than MAX_DEPTH) answers null, and the caller takes the general path instead.
const MAX_DEPTH = 16;

// The integer at bytes[at] in one of msgpack's integer forms: { value, end }, or null when it is not one
// (or not a safe JavaScript integer).
function readInt(bytes, at) {
  if (at >= bytes.length) return null;
  const b = bytes[at];
  if (b <= 0x7f) return { value: b, end: at + 1 };
  if (b >= 0xe0) return { value: b - 0x100, end: at + 1 };
  const size = INT_SIZE[b];
  if (!size || at + 1 + size > bytes.length) return null;
  const p = at + 1;
  let value;
  switch (b) {
    case 0xcc:
      value = bytes[p];
      break;
    case 0xcd:
      value = (bytes[p] << 8) | bytes[p + 1];
      break;
    case 0xce:
      value = bytes[p] * 0x1000000 + ((bytes[p + 1] << 16) | (bytes[p + 2] << 8) | bytes[p + 3]);
      break;
    case 0xd0:
      value = (bytes[p] << 24) >> 24;
      break;
    case 0xd1:
      value = (((bytes[p] << 8) | bytes[p + 1]) << 16) >> 16;
      break;
    case 0xd2:
      value = (bytes[p] << 24) | (bytes[p + 1] << 16) | (bytes[p + 2] << 8) | bytes[p + 3];
      break;
    default: {
      const view = new DataView(bytes.buffer, bytes.byteOffset + p, 8);
      value = Number(b === 0xcf ? view.getBigUint64(0) : view.getBigInt64(0));
    }
  }
  return Number.isSafeInteger(value) ? { value, end: at + 1 + size } : null;
}
const INT_SIZE = { 0xcc: 1, 0xcd: 2, 0xce: 4, 0xcf: 8, 0xd0: 1, 0xd1: 2, 0xd2: 4, 0xd3: 8 };

// By first byte: how many bytes follow a value of a fixed size (-1: not a fixed form), and for the
// length-prefixed forms the width of the length field and what it counts (0 bytes, 1 items, 2 pairs).
const FIXED = new Int8Array(256).fill(-1);
const WIDTH = new Int8Array(256);
const COUNTS = new Int8Array(256);
for (const [b, n] of [[0xc0, 0], [0xc2, 0], [0xc3, 0], [0xca, 4], [0xcb, 8], ...Object.entries(INT_SIZE)]) FIXED[b] = n;
for (const [b, width, counts] of [
  [0xc4, 1, 0], // bin 8, 16, 32
  [0xc5, 2, 0],
  [0xc6, 4, 0],
  [0xd9, 1, 0], // str 8, 16, 32
  [0xda, 2, 0],
  [0xdb, 4, 0],
  [0xdc, 2, 1], // array 16, 32
  [0xdd, 4, 1],
  [0xde, 2, 2], // map 16, 32
  [0xdf, 4, 2],
]) {
  WIDTH[b] = width;
  COUNTS[b] = counts;
}

function readLength(bytes, at, width) {
  if (width === 1) return bytes[at];
  if (width === 2) return (bytes[at] << 8) | bytes[at + 1];
  return bytes[at] * 0x1000000 + ((bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]);
}

// Where the one msgpack value starting at bytes[at] ends, or null when it is cut short or not of the plain
// forms. Walks the bytes without recursion; `open` holds the items still to read at each depth.
function valueEnd(bytes, at) {
  const open = [1];
  while (open.length) {
    if (open[open.length - 1] === 0) {
      open.pop();
      continue;
    }
    open[open.length - 1]--;
    if (at >= bytes.length) return null;
    const b = bytes[at++];
    let items = 0;
    if (b <= 0x7f || b >= 0xe0) continue;
    if (b <= 0x8f) items = 2 * (b & 0x0f);
    else if (b <= 0x9f) items = b & 0x0f;
    else if (b <= 0xbf) at += b & 0x1f;
    else if (FIXED[b] >= 0) at += FIXED[b];
    else if (WIDTH[b] > 0) {
      const width = WIDTH[b];
      const counts = COUNTS[b];
      if (at + width > bytes.length) return null;
      const n = readLength(bytes, at, width);
      at += width;
      if (counts === 0) at += n;
      else items = counts * n;
    } else {
      return null;
    }
    if (items > bytes.length - at) return null; // each item takes at least a byte
    if (items > 0) {
      if (open.length > MAX_DEPTH) return null;
      open.push(items);
    }
  }
  return at <= bytes.length ? at : null;
}

// Whether bytes[at] starts a msgpack array.
const isArrayAt = (bytes, at) =>
  at < bytes.length && ((bytes[at] & 0xf0) === 0x90 || bytes[at] === 0xdc || bytes[at] === 0xdd);

module.exports = { readInt, valueEnd, isArrayAt, MAX_DEPTH };
