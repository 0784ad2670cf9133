// The generic game room: it decides nothing of the game. Members in join order with actor
// numbers, the master client and its hand-over, room and player properties (also set
// conditionally), the open flag, relayed remote calls, events and state streams, the replay cache
// of instantiations and buffered calls, and the checks on what a member may send. The message
// shapes are those of the game's client (src/platform/net/Protocol.h); the game's in-memory hub
// keeps the same rules (src/platform/net/HubRoom.cpp).
const { Room, ServerError, updateLobby, matchMaker } = require("@colyseus/core");
const { unpack } = require("@colyseus/msgpackr");
const L = require("./limits");
const C = require("./checks");

const RPC_TARGET = { ALL: 0, OTHERS: 1, MASTER: 2, ALL_VIA_SERVER: 3, PLAYER: 4 };
const EVENT_TARGET = { OTHERS: 0, ALL: 1, MASTER: 2 };
const NAMES_KEY = "korvath:roomnames";
// The room's refusals of a create. From another process they arrive by their message alone (Colyseus
// carries no code across processes), so matchmaking reads the code back from the message.
const NAME_TAKEN = { code: 4216, message: "a room of that name exists" };
const BAD_OPTION = { code: 4217, message: "bad room option: " };
const actorOfView = (viewId) => Math.floor(viewId / L.VIEW_IDS_PER_ACTOR);

function badOption(what) {
  return new ServerError(BAD_OPTION.code, `${BAD_OPTION.message}${what}`);
}

// The players in the game rooms of each version on the whole service (every process sharing the
// driver), told to every room's members when it changes: counted once a second, and soon after a
// join or a leave here.
const live = new Set();
let ticker, soon;

async function countPlayers() {
  soon = undefined;
  const totals = new Map();
  for (const r of await matchMaker.query({ name: "game" })) {
    const version = r.metadata && r.metadata.version;
    if (typeof version === "string") totals.set(version, (totals.get(version) || 0) + r.clients);
  }
  for (const room of live) room.tellPlayersInRooms(totals.get(room.version) || 0);
}

function countSoon() {
  if (!soon) soon = setTimeout(() => countPlayers().catch(() => {}), 50);
}

function refusalCode(e) {
  const message = (e && e.message) || "";
  if (message === NAME_TAKEN.message) return NAME_TAKEN.code;
  if (message.startsWith(BAD_OPTION.message)) return BAD_OPTION.code;
  return (e && e.code) || undefined;
}

class GameRoom extends Room {
  async onCreate(options) {
    const o = options || {};
    if (!C.isStr(o.version, L.MAX_NAME) || !o.version) throw badOption("version");
    if (!C.isStr(o.roomName, L.MAX_NAME) || !o.roomName) throw badOption("roomName");
    if (!C.isInt(o.maxPlayers) || o.maxPlayers < 0 || o.maxPlayers > L.MAX_PLAYERS) throw badOption("maxPlayers");
    if (!C.isProps(o.props || {})) throw badOption("props");
    const listed = o.listed || [];
    const owned = o.ownedCalls || [];
    if (!C.isArr(listed) || listed.length > L.MAX_LISTED || !listed.every((k) => C.isStr(k, L.MAX_NAME)))
      throw badOption("listed");
    if (!C.isArr(owned) || owned.length > 256 || !owned.every((k) => C.isStr(k, L.MAX_NAME)))
      throw badOption("ownedCalls");

    // Room names are unique per game version, across every process sharing the presence.
    this.nameKey = `${o.version}\n${o.roomName}`;
    if ((await this.presence.hincrby(NAMES_KEY, this.nameKey, 1)) > 1) {
      await this.presence.hincrby(NAMES_KEY, this.nameKey, -1);
      this.nameKey = undefined;
      throw new ServerError(NAME_TAKEN.code, NAME_TAKEN.message);
    }

    this.version = o.version;
    this.title = o.roomName;
    this.maxClients = o.maxPlayers > 0 ? o.maxPlayers : L.MAX_PLAYERS;
    this.open = o.open !== false;
    this.props = {};
    C.applyProps(this.props, o.props || {});
    this.listed = listed;
    this.ownedCalls = new Set(owned);
    this.members = []; // { client, actor, name, props, rate }
    this.master = 0;
    this.nextActor = 1;
    this.cache = []; // { inst, viewId, actor, message }
    this.autoDispose = true;
    await this.setMetadata(this.metadata());
    if (!this.open) await this.lock();

    this.onMessage("*", (client, type, message) => this.receive(client, type, message));
    live.add(this);
    if (!ticker) {
      ticker = setInterval(() => countPlayers().catch(() => {}), 1000);
      ticker.unref();
    }
  }

  tellPlayersInRooms(count) {
    if (count === this.toldCount) return;
    this.toldCount = count;
    this.sendAll("count", [count]);
  }

  metadata() {
    const listed = {};
    for (const key of this.listed) if (key in this.props) listed[key] = this.props[key];
    return { version: this.version, roomName: this.title, open: this.open, listed };
  }

  async relist() {
    await this.setMetadata(this.metadata());
    updateLobby(this);
  }

  onAuth(client, options) {
    const o = options || {};
    if (o.version !== this.version) throw new ServerError(4211, "another game version");
    if (!this.open) throw new ServerError(4212, "room closed");
    return { name: C.isStr(o.name, L.MAX_NAME) ? o.name : "" };
  }

  onJoin(client, options, auth) {
    const m = {
      client,
      actor: this.nextActor++,
      name: auth.name,
      props: {},
      rate: { start: 0, count: 0, told: false },
    };
    if (this.members.length === 0) this.master = m.actor;
    this.sendAll("enter", [m.actor, m.name, m.props]);
    this.members.push(m);
    const players = this.members.map((p) => [p.actor, p.name, p.props]);
    client.send("room", [
      m.actor,
      this.title,
      this.maxClients,
      this.open,
      this.props,
      players,
      this.master,
      Date.now(),
    ]);
    for (const c of this.cache) client.send(c.inst ? "inst" : "rpc", c.message);
    this.toldCount = undefined;
    countSoon();
  }

  onLeave(client) {
    const i = this.members.findIndex((m) => m.client === client);
    if (i < 0) return;
    const [gone] = this.members.splice(i, 1);
    const views = new Set(this.cache.filter((c) => c.inst && c.actor === gone.actor).map((c) => c.viewId));
    this.cache = this.cache.filter((c) => c.actor !== gone.actor && !views.has(c.viewId));
    if (gone.actor === this.master) this.master = this.members.length ? this.members[0].actor : 0;
    this.sendAll("leave", [gone.actor, this.master]);
    countSoon();
  }

  async onDispose() {
    live.delete(this);
    if (live.size === 0) {
      clearInterval(ticker);
      ticker = undefined;
    }
    if (this.nameKey && (await this.presence.hincrby(NAMES_KEY, this.nameKey, -1)) <= 0)
      await this.presence.hdel(NAMES_KEY, this.nameKey);
  }

  member(client) {
    return this.members.find((m) => m.client === client);
  }

  byActor(actor) {
    return this.members.find((m) => m.actor === actor);
  }

  controls(m, viewId) {
    const owner = actorOfView(viewId);
    return owner === m.actor || (owner === 0 && m.actor === this.master);
  }

  sendAll(type, payload, exceptActor = 0) {
    for (const m of this.members) if (m.actor !== exceptActor) m.client.send(type, payload);
  }

  refuse(m, what, reason) {
    m.client.send("refused", [what, reason]);
  }

  // Size and rate: a message over the size limit is refused; past the rate limit the rest of the
  // second is dropped (the sender is told once); a client that keeps on is disconnected.
  admit(m, type, bytes) {
    const now = Date.now();
    const r = m.rate;
    if (now - r.start >= 1000) Object.assign(r, { start: now, count: 0, told: false });
    if (bytes > L.MAX_MESSAGE_BYTES) {
      this.refuse(m, type, "too large");
      return false;
    }
    if (++r.count > L.MAX_MESSAGES_PER_SECOND) {
      if (!r.told) {
        r.told = true;
        this.refuse(m, type, "rate limit");
      }
      if (r.count > L.MAX_MESSAGES_PER_SECOND + L.MAX_REFUSALS_PER_SECOND) m.client.leave(4002);
      return false;
    }
    return true;
  }

  receive(client, type, message) {
    const m = this.member(client);
    if (!m || typeof type !== "string") return;
    let a = message;
    if (message instanceof Uint8Array) {
      if (!this.admit(m, type, message.byteLength)) return;
      try {
        a = unpack(message);
      } catch (e) {
        return this.refuse(m, type, "malformed");
      }
    } else if (!this.admit(m, type, 0)) {
      return;
    }
    if (!C.isArr(a)) return this.refuse(m, type, "malformed");
    try {
      this.dispatch(m, type, a);
    } catch (e) {
      console.error(`room ${this.roomId}: ${type} from ${m.actor} failed: ${e && e.message}`);
    }
  }

  dispatch(m, type, a) {
    switch (type) {
      case "rpc":
        return this.onRpc(m, a);
      case "inst":
        return this.onInstantiate(m, a);
      case "destroy":
        return this.onDestroy(m, a);
      case "stream":
        if (a.length !== 3 || !C.isInt(a[0]) || !C.isInt(a[1]) || !C.isArr(a[2])) return this.refuse(m, type, "shape");
        if (!this.controls(m, a[0])) return this.refuse(m, type, "not owner");
        return this.sendAll("stream", [m.actor, Date.now(), a[0], a[1], a[2]], m.actor);
      case "event": {
        if (a.length !== 3 || !C.isInt(a[0]) || !C.isInt(a[2])) return this.refuse(m, type, "shape");
        if (a[0] < 0 || a[0] > L.MAX_EVENT_CODE || a[2] < 0 || a[2] > 2) return this.refuse(m, type, "range");
        const out = [m.actor, Date.now(), a[0], a[1] === undefined ? null : a[1]];
        if (a[2] === EVENT_TARGET.MASTER) {
          const master = this.byActor(this.master);
          if (master && master.actor !== m.actor) master.client.send("event", out);
        } else {
          this.sendAll("event", out, m.actor);
        }
        return;
      }
      case "props":
      case "pprops":
        return this.onProperties(m, type, a);
      case "open":
        if (a.length !== 1 || !C.isBool(a[0])) return this.refuse(m, type, "shape");
        if (m.actor !== this.master) return this.refuse(m, type, "not master");
        this.open = a[0];
        this.sendAll("open", [this.open]);
        if (this.open) this.unlock();
        else this.lock();
        return this.relist();
      case "master":
        if (a.length !== 1 || !C.isInt(a[0])) return this.refuse(m, type, "shape");
        if (m.actor !== this.master) return this.refuse(m, type, "not master");
        if (!this.byActor(a[0])) return this.refuse(m, type, "no such player");
        this.master = a[0];
        return this.sendAll("master", [this.master]);
      case "time":
        if (a.length !== 1 || !C.isNum(a[0])) return this.refuse(m, type, "shape");
        return m.client.send("time", [a[0], Date.now()]);
      default:
        return this.refuse(m, type, "unknown message");
    }
  }

  onRpc(m, a) {
    if (
      a.length !== 6 ||
      !C.isInt(a[0]) ||
      !C.isStr(a[1], L.MAX_NAME) ||
      !a[1] ||
      !C.isInt(a[2]) ||
      !C.isInt(a[3]) ||
      !C.isBool(a[4]) ||
      !C.isArr(a[5])
    )
      return this.refuse(m, "rpc", "shape");
    const [viewId, method, target, actor, buffered, args] = a;
    if (viewId < 1 || viewId > L.MAX_VIEW_ID || target < 0 || target > RPC_TARGET.PLAYER)
      return this.refuse(m, "rpc", "range");
    if (this.ownedCalls.has(method) && !this.controls(m, viewId)) return this.refuse(m, "rpc", "not owner");
    if (buffered && this.cache.length >= L.MAX_BUFFERED) return this.refuse(m, "rpc", "buffer full");
    const out = [m.actor, Date.now(), viewId, method, args];
    switch (target) {
      case RPC_TARGET.ALL:
      case RPC_TARGET.OTHERS:
        this.sendAll("rpc", out, m.actor);
        break;
      case RPC_TARGET.ALL_VIA_SERVER:
        this.sendAll("rpc", out);
        break;
      case RPC_TARGET.MASTER: {
        const master = this.byActor(this.master);
        if (master) master.client.send("rpc", out);
        break;
      }
      case RPC_TARGET.PLAYER: {
        const to = this.byActor(actor);
        if (!to) return this.refuse(m, "rpc", "no such player");
        to.client.send("rpc", out);
        break;
      }
    }
    if (buffered) this.cache.push({ inst: false, viewId, actor: m.actor, message: out });
  }

  onInstantiate(m, a) {
    if (
      a.length !== 6 ||
      !C.isInt(a[0]) ||
      !C.isStr(a[1], L.MAX_TEMPLATE) ||
      !C.isVec3(a[2]) ||
      !C.isNum(a[3]) ||
      !C.isArr(a[4]) ||
      !C.isBool(a[5])
    )
      return this.refuse(m, "inst", "shape");
    const [viewId, template, position, rotation, data, roomObject] = a;
    if (viewId < 1 || viewId > L.MAX_VIEW_ID) return this.refuse(m, "inst", "range");
    const owner = actorOfView(viewId);
    if (roomObject ? owner !== 0 || m.actor !== this.master : owner !== m.actor)
      return this.refuse(m, "inst", "not owner");
    if (this.cache.some((c) => c.inst && c.viewId === viewId)) return this.refuse(m, "inst", "view id in use");
    if (this.cache.length >= L.MAX_BUFFERED) return this.refuse(m, "inst", "buffer full");
    const ownerActor = roomObject ? 0 : m.actor;
    const out = [ownerActor, Date.now(), viewId, template, position, rotation, data, roomObject];
    this.sendAll("inst", out, m.actor);
    this.cache.push({ inst: true, viewId, actor: ownerActor, message: out });
  }

  onDestroy(m, a) {
    if (a.length !== 1 || !C.isInt(a[0])) return this.refuse(m, "destroy", "shape");
    if (!this.controls(m, a[0])) return this.refuse(m, "destroy", "not owner");
    this.cache = this.cache.filter((c) => c.viewId !== a[0]);
    this.sendAll("destroy", [a[0]], m.actor);
  }

  onProperties(m, type, a) {
    const player = type === "pprops";
    const base = player ? 1 : 0;
    const expected = a[base + 1];
    if (
      a.length !== base + 2 ||
      (player && !C.isInt(a[0])) ||
      !C.isProps(a[base]) ||
      !(expected === null || expected === undefined || C.isProps(expected))
    )
      return this.refuse(m, type, "shape");
    const target = player ? this.byActor(a[0]) : undefined;
    if (player && !target) return this.refuse(m, type, "no such player");
    if (player && target.actor !== m.actor && m.actor !== this.master) return this.refuse(m, type, "not allowed");
    const current = player ? target.props : this.props;
    const conditional = C.isProps(expected);
    if (conditional && !C.expectedHold(current, expected))
      return m.client.send("propsfail", [player ? target.actor : 0, "expected values differ"]);
    C.applyProps(current, a[base]);
    const now = Date.now();
    const out = player ? [m.actor, target.actor, a[base], now] : [m.actor, a[base], now];
    // A conditional set reaches its setter only from here: it is not applied locally first.
    this.sendAll(type, out, conditional ? 0 : m.actor);
    if (!player) this.relist();
  }
}

module.exports = { GameRoom, NAMES_KEY, NAME_TAKEN, refusalCode };
