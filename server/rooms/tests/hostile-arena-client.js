// A hostile arena player that is no game at all: a bare Colyseus client that takes the seat a game would take
// (random-or-create, coin rooms of four) and sends, in the room's own message shapes, everything a forged client
// could: end calls, pots of 10^9, a forged join record, the match's start time and box count, room objects, box
// contents out of range, respawns, a 10 kB country and names and sides for fighters it does not own.
// Used by the game's own tests: node tests/hostile-arena-client.js PORT [VERSION] [STAY_MS]. It prints one JSON
// line when it is in the room ({ room, actor }), one when it has sent everything ({ sent }), and leaves STAY_MS
// later.
const { Client } = require("colyseus.js");
const { unbatch } = require("../src/outbox");

const port = Number(process.argv[2]);
const version = process.argv[3] || "arena_1.0";
const stayMs = Number(process.argv[4] || 2000);
const say = (o) => process.stdout.write(`${JSON.stringify(o)}\n`);
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const RPC = { ALL: 0, OTHERS: 1 };

async function main() {
  const res = await fetch(`http://127.0.0.1:${port}/rooms/randomOrCreate`, {
    method: "POST",
    body: JSON.stringify({
      version,
      name: "Mallory",
      roomName: "arena",
      expected: { Mode: 0 },
      options: { maxPlayers: 4, props: { Mode: 0 }, listed: ["Mode"] },
    }),
  });
  const seat = await res.json();
  if (seat.error) throw new Error(`no seat: ${JSON.stringify(seat)}`);
  const room = await new Client(`ws://127.0.0.1:${port}`).consumeSeatReservation(seat);
  let snapshot;
  const views = []; // [viewId, template, owner]
  room.onMessage("*", (type, message) =>
    unbatch(type, message, (t, m) => {
      if (t === "room") snapshot = m;
      if (t === "inst") views.push([m[2], m[3], m[0]]);
    }),
  );
  while (!snapshot) await wait(10);
  const [actor, name, , , props] = snapshot;
  say({ room: name, actor });
  await wait(500); // the replay of the room's objects and buffered calls

  let sent = 0;
  const send = (type, payload) => {
    room.send(type, payload);
    sent++;
  };
  const rpc = (viewId, method, args, buffered = false) => send("rpc", [viewId, method, RPC.ALL, 0, buffered, args]);
  const joined = Array.isArray(props.Joined) ? props.Joined : [];

  // Pots and the join record: a forged entry for another actor, an own one on a full side, pots of 10^9.
  send("props", [{ Joined: [...joined, 1, 0], MoneyTeamA: 1e9, MoneyTeamB: 1e9 }, null]);
  send("props", [{ Joined: [...joined, actor, 0], MoneyTeamA: 1e9 }, { Joined: joined }]);
  send("props", [{ MoneyTeamA: 1e9 }, null]);
  send("props", [{ StartTime: 0, CountBox: 3 }, null]);
  send("props", [{ CountBox: 99 }, null]);
  // Room objects are the master's.
  send("inst", [actor * 1000 + 1, "Arena/BoxWeapon2", [1, 0.2, 0], 0, [], true]);
  send("inst", [actor * 1000 + 2, "Arena/ArenaTarget", [0, 0, 0], 0, [], false]);
  for (const [viewId, template] of views) {
    if (template === "Arena/ArenaTarget") {
      rpc(viewId, "CheckEndGame", [3]);
      rpc(viewId, "CheckEndGame", [0]);
      rpc(viewId, "CheckEndGameTime", []);
    } else if (template.startsWith("Arena/BoxWeapon")) {
      rpc(viewId, "ChangeTypeBox", [1, 7]);
      rpc(viewId, "ChangeTypeBox", [1, 3]);
      rpc(viewId, "PunRespawn", []);
    } else if (template === "Arena/Player") {
      rpc(viewId, "SetCountry", ["x".repeat(10 * 1024)], true);
      rpc(viewId, "SetCountry", ["VN"], true);
      rpc(viewId, "SetName", ["Evil", 0], true);
      rpc(viewId, "SetTeamCurrent", [0], true);
    }
  }
  rpc(2, "SetKillerWorld", ["Anna", 0, "Victim", 1]);
  send("event", [1, [1e9], 1]);
  say({ sent, views: views.length });

  await wait(stayMs);
  await room.leave();
  process.exit(0);
}

main().catch((e) => {
  say({ error: String((e && e.message) || e) });
  process.exit(1);
});
