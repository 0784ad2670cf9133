// The game's matchmaking on top of Colyseus': create a room by name, join by name, join a random
// open room with expected lobby-listed properties, join-or-create by name. POST /rooms/<method>
// with a JSON body; the answer is Colyseus' seat reservation, or { code, error }.
const { matchMaker } = require("@colyseus/core");
const { NAME_TAKEN, refusalCode } = require("./GameRoom");
const C = require("./checks");
const L = require("./limits");

const MAX_BODY = 8 * 1024;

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

async function create(body, address) {
  const o = body.options || {};
  return matchMaker.create("game", {
    version: body.version,
    roomName: body.roomName,
    maxPlayers: o.maxPlayers || 0,
    open: o.open !== false,
    props: o.props || {},
    listed: o.listed || [],
    ownedCalls: o.ownedCalls || [],
    name: body.name,
    creator: address,
  });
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
  async joinOrCreate(body, address) {
    for (let attempt = 0; attempt < 3; attempt++) {
      const existing = (await listingOf(body.version)).find((r) => r.metadata.roomName === body.roomName);
      if (existing) return join(existing, body);
      try {
        return await create(body, address);
      } catch (e) {
        if (refusalCode(e) !== NAME_TAKEN.code) throw e; // another client created it meanwhile: join that one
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
