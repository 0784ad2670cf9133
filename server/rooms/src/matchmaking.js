// The game's matchmaking on top of Colyseus': create a room by name, join by name, join a random
// open room with expected lobby-listed properties, join-or-create by name, and join a random room or
// make one when none is open (Colyseus' own join-or-create over the room's filter). POST /rooms/<method>
// with a JSON body; the answer is Colyseus' seat reservation, or { code, error }.
const crypto = require("crypto");
const { matchMaker } = require("@colyseus/core");
const { NAME_TAKEN, refusalCode } = require("./GameRoom");
const C = require("./checks");
const L = require("./limits");

const MAX_BODY = 8 * 1024;
const CONTENDED_WAIT_MS = 3000;

function listingOf(version) {
  return matchMaker
    .query({ name: "game" })
    .then((rooms) => rooms.filter((r) => r.metadata && r.metadata.version === version));
}

function joinable(r) {
  return r.metadata.open && !r.locked && r.clients < r.maxClients;
}

const fail = (code, error) => ({ code, error });

async function join(room, body) {
  if (!room) return fail(4211, "no room of that name");
  if (!joinable(room)) return fail(4212, "room full or closed");
  return matchMaker.joinById(room.roomId, { version: body.version, name: body.name });
}

function roomOptions(body, address, roomName) {
  const o = body.options || {};
  return {
    version: body.version,
    roomName,
    maxPlayers: o.maxPlayers || 0,
    open: o.open !== false,
    props: o.props || {},
    listed: o.listed || [],
    ownedCalls: o.ownedCalls || [],
    name: body.name,
    creator: address,
  };
}

async function create(body, address) {
  return matchMaker.create("game", roomOptions(body, address, body.roomName));
}

// The key of the rooms a random-or-create request may share: its version, its player limit and the
// listed properties it expects, with the keys in one order.
function matchKey(version, maxPlayers, expected) {
  const keys = Object.keys(expected).sort();
  return JSON.stringify([version, maxPlayers, keys.map((k) => [k, expected[k]])]);
}

// The room a random-or-create request would make must be one it would join.
function makesWhatItExpects(o, expected) {
  const props = C.isProps(o.props || {}) ? o.props || {} : {};
  const listed = C.isArr(o.listed) ? o.listed : [];
  return Object.keys(expected).every((k) => listed.includes(k) && k in props && C.same(props[k], expected[k]));
}

const methods = {
  create,
  async join(body) {
    const rooms = await listingOf(body.version);
    return join(
      rooms.find((r) => r.metadata.roomName === body.roomName),
      body,
    );
  },
  async random(body) {
    const expected = C.isMap(body.expected) ? body.expected : {};
    const max = C.isInt(body.maxPlayers) ? body.maxPlayers : 0;
    const rooms = (await listingOf(body.version)).filter(
      (r) =>
        joinable(r) &&
        (max === 0 || r.maxClients === max) &&
        Object.keys(expected).every((k) => k in r.metadata.listed && C.same(r.metadata.listed[k], expected[k])),
    );
    if (!rooms.length) return fail(4211, "no match found");
    return join(rooms[0], body);
  },
  // A name refused as taken is a room another client is making, perhaps on another process: its listing
  // shows once it is made, so the request waits for it (or for the name to be free again) a while.
  async joinOrCreate(body, address) {
    const until = Date.now() + CONTENDED_WAIT_MS;
    for (let wait = 10; ; wait = Math.min(2 * wait, 200)) {
      const existing = (await listingOf(body.version)).find((r) => r.metadata.roomName === body.roomName);
      if (existing) return join(existing, body);
      try {
        return await create(body, address);
      } catch (e) {
        if (refusalCode(e) !== NAME_TAKEN.code) throw e;
      }
      if (Date.now() + wait > until) return fail(4216, "room name contended");
      await new Promise((resolve) => setTimeout(resolve, wait));
    }
  },
  // Requests of one key are served one at a time across every process sharing the presence (Colyseus'
  // join-or-create lock), and a room locks itself when its seats are reserved: clients started together
  // fill one room before another is made. A room made here is named after the request's roomName.
  async randomOrCreate(body, address) {
    const expected = C.isMap(body.expected) ? body.expected : {};
    const o = C.isMap(body.options) ? body.options : {};
    const max = C.isInt(o.maxPlayers) ? o.maxPlayers : 0;
    if (!C.isProps(expected) || !makesWhatItExpects(o, expected)) return fail(4217, "bad room option: expected");
    const prefix = (body.roomName || "room").slice(0, L.MAX_NAME - 11);
    for (let attempt = 0; attempt < 3; attempt++) {
      const options = roomOptions(body, address, `${prefix}-${crypto.randomInt(1e9)}`);
      options.match = matchKey(body.version, max, expected);
      try {
        return await matchMaker.joinOrCreate("game", options);
      } catch (e) {
        if (refusalCode(e) !== NAME_TAKEN.code) throw e;
      }
    }
    return fail(4216, "room name contended");
  },
};

function validBody(b) {
  return (
    C.isMap(b) &&
    C.isStr(b.version, L.MAX_NAME) &&
    b.version &&
    C.isStr(b.name || "", L.MAX_NAME) &&
    (b.roomName === undefined || (C.isStr(b.roomName, L.MAX_NAME) && b.roomName.length > 0))
  );
}

function reply(res, status, body) {
  res.writeHead(status, { "Content-Type": "application/json" });
  res.end(JSON.stringify(body));
}

// Handles the game's routes; returns false for any other request.
function handle(req, res) {
  const match = /^\/rooms\/([A-Za-z]+)$/.exec(req.url || "");
  if (!match) return false;
  if (req.method === "GET" && match[1] === "health") {
    reply(res, 200, { ok: true });
    return true;
  }
  const method = methods[match[1]];
  if (req.method !== "POST" || !method) {
    reply(res, 404, fail(404, "no such route"));
    return true;
  }
  const chunks = [];
  let size = 0;
  req.on("data", (chunk) => {
    size += chunk.length;
    if (size > MAX_BODY) {
      reply(res, 413, fail(413, "request too large"));
      req.destroy();
      return;
    }
    chunks.push(chunk);
  });
  req.on("end", async () => {
    if (size > MAX_BODY) return;
    let body;
    try {
      body = JSON.parse(Buffer.concat(chunks).toString("utf8"));
    } catch (e) {
      return reply(res, 400, fail(400, "malformed request"));
    }
    if (!validBody(body)) return reply(res, 400, fail(400, "malformed request"));
    try {
      reply(res, 200, await method(body, req.socket.remoteAddress || ""));
    } catch (e) {
      reply(res, 200, fail(refusalCode(e) || 4213, e.message || "matchmaking failed"));
    }
  });
  return true;
}

module.exports = { handle };
