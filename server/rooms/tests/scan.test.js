// Reading msgpack without building it: the extent of one value and the integers of every width, as
// the room relays state streams.
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { pack } = require("@colyseus/msgpackr");
const { readInt, valueEnd, isArrayAt, MAX_DEPTH } = require("../src/scan");

test("integers of every msgpack width read back; other forms are not integers", () => {
  const ints = [
    0,
    1,
    127,
    128,
    255,
    256,
    65535,
    65536,
    2 ** 32 - 1,
    -1,
    -32,
    -33,
    -128,
    -129,
    -32768,
    -32769,
    -(2 ** 31),
  ];
  for (const v of ints) {
    const b = pack(v);
    assert.deepEqual(readInt(b, 0), { value: v, end: b.length }, `${v}`);
  }
  const wide = [
    [Buffer.from([0xcf, 0, 0, 0, 1, 0, 0, 0, 0]), 2 ** 32],
    [Buffer.from([0xd3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe]), -2],
  ];
  for (const [b, v] of wide) assert.deepEqual(readInt(b, 0), { value: v, end: 9 });
  const notInts = [
    pack(1.5),
    pack("1"),
    pack(true),
    pack(null),
    Buffer.from([0xcd, 0x01]), // cut short
    Buffer.from([0xcf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff]), // past a safe integer
    Buffer.from([]),
  ];
  for (const b of notInts) assert.equal(readInt(b, 0), null, b.toString("hex"));
});

test("one value's extent: whole values of the plain forms end where they end, cut ones and others answer null", () => {
  const values = [
    null,
    true,
    false,
    7,
    -7,
    300,
    -300,
    70000,
    1.5,
    Math.PI,
    "",
    "x",
    "a".repeat(40),
    "b".repeat(300),
    "c".repeat(70000),
    Buffer.alloc(3, 1),
    Buffer.alloc(300, 2),
    Buffer.alloc(70000, 3),
    [],
    [1, [2, [3, "x"]], { k: [null] }],
    Array(20).fill(7),
    Array(70000).fill(1),
    {},
    { a: 1, b: [1, 2] },
    Object.fromEntries([...Array(20).keys()].map((i) => [`k${i}`, i])),
  ];
  for (const v of values) {
    const b = pack(v);
    const label = JSON.stringify(v).slice(0, 40);
    assert.equal(valueEnd(b, 0), b.length, label);
    // A value followed by more: it ends before them.
    assert.equal(valueEnd(Buffer.concat([b, pack(1)]), 0), b.length, label);
    for (const cut of [0, 1, b.length >> 1, b.length - 1])
      if (cut < b.length) assert.equal(valueEnd(b.subarray(0, cut), 0), null, `${label} cut at ${cut}`);
  }
  let deep = [1];
  for (let i = 1; i < MAX_DEPTH; i++) deep = [deep];
  assert.equal(valueEnd(pack(deep), 0), pack(deep).length, "as deep as allowed");
  assert.equal(valueEnd(pack([deep]), 0), null, "deeper");
  assert.equal(valueEnd(pack(new Date()), 0), null, "an extension type");
  assert.equal(valueEnd(Buffer.from([0xc1]), 0), null, "the unused byte");
  assert.equal(valueEnd(Buffer.from([0xdd, 0xff, 0xff, 0xff, 0xff]), 0), null, "a count past the bytes");
  assert.ok(isArrayAt(pack([1]), 0) && isArrayAt(pack(Array(20).fill(0)), 0));
  assert.ok(!isArrayAt(pack({ a: 1 }), 0) && !isArrayAt(pack(1), 0) && !isArrayAt(Buffer.from([]), 0));
});
