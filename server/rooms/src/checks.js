// Shape checks for what clients send: the payload of every message is a msgpack array.
const isInt = (v) => Number.isInteger(v);
const isNum = (v) => typeof v === "number" && Number.isFinite(v);
const isStr = (v, max) => typeof v === "string" && v.length <= max;
const isBool = (v) => typeof v === "boolean";
const isArr = (v) => Array.isArray(v);
const isMap = (v) => v !== null && typeof v === "object" && !Array.isArray(v) && !(v instanceof Uint8Array);
const isVec3 = (v) => isArr(v) && v.length === 3 && v.every(isNum);
const isPrimitive = (v) => v === null || v === undefined || isBool(v) || isNum(v) || typeof v === "string";

// Properties: a map of string keys to plain values (nil removes the key).
function isProps(v) {
  return isMap(v) && Object.values(v).every((x) => isPrimitive(x) || isArr(x) || isMap(x));
}

// Same rule as the client: a numeric value equals another of the same value.
function same(a, b) {
  if (typeof a === "number" && typeof b === "number") return a === b;
  if (a === null || a === undefined) return b === null || b === undefined;
  return JSON.stringify(a) === JSON.stringify(b);
}

function expectedHold(current, expected) {
  for (const key of Object.keys(expected)) {
    const want = expected[key];
    const has = Object.prototype.hasOwnProperty.call(current, key);
    if (want === null || want === undefined) {
      if (has) return false;
    } else if (!has || !same(current[key], want)) {
      return false;
    }
  }
  return true;
}

// The size of a value as JSON, in bytes.
const jsonBytes = (v) => Buffer.byteLength(JSON.stringify(v) || "");

// The keys of props that are listed.
function pick(props, keys) {
  const out = {};
  for (const key of keys) if (key in props) out[key] = props[key];
  return out;
}

function applyProps(target, change) {
  for (const key of Object.keys(change)) {
    if (change[key] === null || change[key] === undefined) delete target[key];
    else target[key] = change[key];
  }
}

module.exports = {
  isInt,
  isNum,
  isStr,
  isBool,
  isArr,
  isMap,
  isVec3,
  isProps,
  same,
  expectedHold,
  applyProps,
  jsonBytes,
  pick,
};
