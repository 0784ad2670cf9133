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
const outbox = require("./outbox");
const inbox = require("./inbox");
const { Encoded } = outbox;
const guard = require("./guard");
const { TokenBucket, DecayingRate } = require("./rate");
const clock = require("./clock");

const RPC_TARGET = { ALL: 0, OTHERS: 1, MASTER: 2, ALL_VIA_SERVER: 3, PLAYER: 4 };
const EVENT_TARGET = { OTHERS: 0, ALL: 1, MASTER: 2 };
const NAMES_KEY = "korvath:roomnames";
// The room's refusals of a create. From another process they arrive by their message alone (Colyseus
// carries no code across processes), so matchmaking reads the code back from the message.
const NAME_TAKEN = { code: 4216, message: "a room of that name exists" };
const BAD_OPTION = { code: 4217, message: "bad room option: " };
const TOO_MANY_ROOMS = { code: 4218, message: "too many rooms from this address" };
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
  if (message === TOO_MANY_ROOMS.message) return TOO_MANY_ROOMS.code;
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
    if (C.jsonBytes(o.props || {}) > L.MAX_PROPS_BYTES) throw badOption("props");
    const props = {};
    C.applyProps(props, o.props || {});
    if (C.jsonBytes(C.pick(props, listed)) > L.MAX_LISTED_BYTES) throw badOption("listed");

    // The matchmaking routes name the address that asked for the room.
    const creator = C.isStr(o.creator, 128) ? o.creator : "";
    if (!guard.roomOpened(creator)) throw new ServerError(TOO_MANY_ROOMS.code, TOO_MANY_ROOMS.message);
    this.creator = creator;

    // Room names are unique per game version, across every process sharing the presence.
    this.nameKey = `${o.version}\n${o.roomName}`;
    if ((await this.presence.hincrby(NAMES_KEY, this.nameKey, 1)) > 1) {
      await this.presence.hincrby(NAMES_KEY, this.nameKey, -1);
      this.nameKey = undefined;
      guard.roomClosed(creator);
      this.creator = undefined;
      throw new ServerError(NAME_TAKEN.code, NAME_TAKEN.message);
    }

    this.version = o.version;
    this.title = o.roomName;
    this.maxClients = o.maxPlayers > 0 ? o.maxPlayers : L.MAX_PLAYERS;
    this.open = o.open !== false;
    this.props = props;
    this.listed = listed;
    this.ownedCalls = new Set(owned);
    this.members = []; // { client, actor, name, props, messages, bytes, refusals, cost, ... }
    this.master = 0;
    this.nextActor = 1;
    this.cache = []; // { inst, viewId, actor, encoded }
    this.cacheBytes = 0;
    this.sent = 0; // copies queued to members, for the cost of each sender
    this.listedAt = 0;
    this.autoDispose = true;
    // The room keeps no synchronised state: no patch timer twenty times a second.
    this.patchRate = null;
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
    return { version: this.version, roomName: this.title, open: this.open, listed: C.pick(this.props, this.listed) };
  }

  // The lobby hears the latest listing at most once in the listing interval.
  relist() {
    if (this.relistTimer) return;
    const wait = this.listedAt + L.LISTING_INTERVAL_MS - Date.now();
    const push = () => {
      this.relistTimer = undefined;
      if (!live.has(this)) return;
      this.listedAt = Date.now();
      this.setMetadata(this.metadata())
        // A room emptied while its listing was written must not come back to the lobbies.
        .then(() => live.has(this) && updateLobby(this))
        .catch((e) => console.error(`room ${this.roomId}: listing failed: ${e && e.message}`));
    };
    if (wait <= 0) push();
    else this.relistTimer = setTimeout(push, wait);
  }

  // Keeps a buffered call or instantiation for late joiners, within the room's and the process's budget.
  keep(entry) {
    const bytes = entry.encoded.byteLength;
    if (this.cache.length >= L.MAX_BUFFERED || this.cacheBytes + bytes > L.MAX_BUFFERED_BYTES) return false;
    if (!guard.reserveBuffered(bytes)) return false;
    this.cacheBytes += bytes;
    this.cache.push(entry);
    return true;
  }

  // Forgets the kept entries that match.
  forget(matches) {
    const kept = [];
    for (const c of this.cache) {
      if (!matches(c)) {
        kept.push(c);
        continue;
      }
      this.cacheBytes -= c.encoded.byteLength;
      guard.releaseBuffered(c.encoded.byteLength);
    }
    this.cache = kept;
  }

  cacheFits(bytes) {
    return (
      this.cache.length < L.MAX_BUFFERED &&
      this.cacheBytes + bytes <= L.MAX_BUFFERED_BYTES &&
      guard.bufferedBytes() + bytes <= L.MAX_PROCESS_BUFFERED_BYTES
    );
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
      messages: new TokenBucket(L.MAX_MESSAGES_PER_SECOND, L.MESSAGE_BURST),
      bytes: new TokenBucket(L.MAX_BYTES_PER_SECOND, L.BYTE_BURST),
      refusals: new TokenBucket(L.MAX_REFUSALS_PER_SECOND, L.MAX_REFUSALS_PER_SECOND),
      told: false,
      cost: new DecayingRate(),
      shedUntil: 0,
      shedTold: false,
    };
    guard.addSender(m);
    inbox.attach(client.ref);
    if (this.members.length === 0) this.master = m.actor;
    this.sendAll("enter", [m.actor, m.name, m.props]);
    this.members.push(m);
    const players = this.members.map((p) => [p.actor, p.name, p.props]);
    this.tell(client, "room", [
      m.actor,
      this.title,
      this.maxClients,
      this.open,
      this.props,
      players,
      this.master,
      clock.now(),
    ]);
    for (const c of this.cache) outbox.queue(client, c.encoded);
    this.toldCount = undefined;
    countSoon();
  }

  onLeave(client) {
    const i = this.members.findIndex((m) => m.client === client);
    if (i < 0) return;
    const [gone] = this.members.splice(i, 1);
    outbox.drop(client);
    guard.removeSender(gone);
    const views = new Set(this.cache.filter((c) => c.inst && c.actor === gone.actor).map((c) => c.viewId));
    this.forget((c) => c.actor === gone.actor || views.has(c.viewId));
    if (gone.actor === this.master) this.master = this.members.length ? this.members[0].actor : 0;
    this.sendAll("leave", [gone.actor, this.master]);
    countSoon();
  }

  async onDispose() {
    live.delete(this);
    clearTimeout(this.relistTimer);
    if (this.creator !== undefined) guard.roomClosed(this.creator);
    // A room whose create was refused has no members nor cache.
    if (this.cache) this.forget(() => true);
    for (const m of this.members || []) guard.removeSender(m);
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

  // A message to every member but one (0: to all), encoded once; returns it encoded.
  sendAll(type, payload, exceptActor = 0) {
    const encoded = new Encoded(type, payload);
    for (const m of this.members)
      if (m.actor !== exceptActor) {
        outbox.queue(m.client, encoded);
        this.sent++;
      }
    return encoded;
  }

  tell(client, type, payload) {
    const encoded = new Encoded(type, payload);
    outbox.queue(client, encoded);
    this.sent++;
    return encoded;
  }

  refuse(m, what, reason) {
    this.tell(m.client, "refused", [what, reason]);
  }

  // Size and rate: a message over the size limit is refused. Past a token bucket (messages, bytes)
  // or while the process sheds this sender, messages are dropped and the sender told once; a client
  // that keeps on is disconnected.
  admit(m, type, bytes) {
    const now = clock.now();
    if (bytes > L.MAX_MESSAGE_BYTES) {
      this.refuse(m, type, "too large");
      return false;
    }
    if (guard.isShed(m, now)) {
      // A stream update lost is made good by the next one: dropped without a word.
      if (type === "stream") return false;
      if (!m.shedTold) {
        m.shedTold = true;
        this.refuse(m, type, "server busy");
      }
      return this.keepsOn(m, now);
    }
    if (m.messages.take(1, now) && m.bytes.take(bytes, now)) {
      if (m.told && m.messages.tokens >= L.MESSAGE_BURST / 2) m.told = false;
      return true;
    }
    if (!m.told) {
      m.told = true;
      this.refuse(m, type, "rate limit");
    }
    return this.keepsOn(m, now);
  }

  keepsOn(m, now) {
    if (m.refusals.owe(1, now)) {
      outbox.flush(m.client);
      m.client.leave(4002);
    }
    return false;
  }

  receive(client, type, message) {
    const m = this.member(client);
    if (!m || typeof type !== "string") return;
    let a = message;
    this.receivedBytes = message instanceof Uint8Array ? message.byteLength : 0; // about what it keeps cached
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
    const sentBefore = this.sent;
    try {
      this.dispatch(m, type, a);
    } catch (e) {
      console.error(`room ${this.roomId}: ${type} from ${m.actor} failed: ${e && e.message}`);
    }
    // What this message costs the process: itself and each copy sent, by the kilobyte. State streams are left
    // out: they come at the sender's fixed rate, each replaces the last, and a busy master's many objects must
    // not make it the first to be shed, when its calls (spawns, hits, deaths) are the match itself.
    if (type !== "stream") {
      const bytes = message instanceof Uint8Array ? message.byteLength : 0;
      m.cost.add((1 + this.sent - sentBefore) * (1 + bytes / 1024));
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
        return this.sendAll("stream", [m.actor, clock.now(), a[0], a[1], a[2]], m.actor);
      case "event": {
        if (a.length !== 3 || !C.isInt(a[0]) || !C.isInt(a[2])) return this.refuse(m, type, "shape");
        if (a[0] < 0 || a[0] > L.MAX_EVENT_CODE || a[2] < 0 || a[2] > 2) return this.refuse(m, type, "range");
        const out = [m.actor, clock.now(), a[0], a[1] === undefined ? null : a[1]];
        if (a[2] === EVENT_TARGET.MASTER) {
          const master = this.byActor(this.master);
          if (master && master.actor !== m.actor) this.tell(master.client, "event", out);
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
        return this.tell(m.client, "time", [a[0], clock.now()]);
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
    if (buffered && !this.cacheFits(this.receivedBytes)) return this.refuse(m, "rpc", "buffer full");
    const out = [m.actor, clock.now(), viewId, method, args];
    let encoded;
    switch (target) {
      case RPC_TARGET.ALL:
      case RPC_TARGET.OTHERS:
        encoded = this.sendAll("rpc", out, m.actor);
        break;
      case RPC_TARGET.ALL_VIA_SERVER:
        encoded = this.sendAll("rpc", out);
        break;
      case RPC_TARGET.MASTER: {
        const master = this.byActor(this.master);
        encoded = master ? this.tell(master.client, "rpc", out) : new Encoded("rpc", out);
        break;
      }
      case RPC_TARGET.PLAYER: {
        const to = this.byActor(actor);
        if (!to) return this.refuse(m, "rpc", "no such player");
        encoded = this.tell(to.client, "rpc", out);
        break;
      }
    }
    if (buffered && !this.keep({ inst: false, viewId, actor: m.actor, encoded })) this.refuse(m, "rpc", "buffer full");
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
    if (!this.cacheFits(this.receivedBytes)) return this.refuse(m, "inst", "buffer full");
    const ownerActor = roomObject ? 0 : m.actor;
    const out = [ownerActor, clock.now(), viewId, template, position, rotation, data, roomObject];
    const encoded = this.sendAll("inst", out, m.actor);
    if (!this.keep({ inst: true, viewId, actor: ownerActor, encoded })) this.refuse(m, "inst", "buffer full");
  }

  onDestroy(m, a) {
    if (a.length !== 1 || !C.isInt(a[0])) return this.refuse(m, "destroy", "shape");
    if (!this.controls(m, a[0])) return this.refuse(m, "destroy", "not owner");
    this.forget((c) => c.viewId === a[0]);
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
      return this.tell(m.client, "propsfail", [player ? target.actor : 0, "expected values differ"]);
    const next = { ...current };
    C.applyProps(next, a[base]);
    if (C.jsonBytes(next) > L.MAX_PROPS_BYTES) return this.refuse(m, type, "too large");
    const listedChange = !player && this.listed.some((k) => k in a[base]);
    if (listedChange && C.jsonBytes(C.pick(next, this.listed)) > L.MAX_LISTED_BYTES)
      return this.refuse(m, type, "too large");
    C.applyProps(current, a[base]);
    const now = clock.now();
    const out = player ? [m.actor, target.actor, a[base], now] : [m.actor, a[base], now];
    // A conditional set reaches its setter only from here: it is not applied locally first.
    this.sendAll(type, out, conditional ? 0 : m.actor);
    if (listedChange) this.relist();
  }
}

module.exports = { GameRoom, NAMES_KEY, NAME_TAKEN, refusalCode };
