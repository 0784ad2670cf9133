// A hostile co-op partner that is no game at all: a bare Colyseus client that joins a co-op room by name as the
// second player, readies as a game would, and once the master's match is spawning sends, in the room's own
// message shapes, every call only the master may make (the castle's hits and loss, the wave label, enemy
// set-ups, medal and diamond drops, diamond totals, the towers' shots, slows and strikes), upgrades to levels
// that are not the next one, objects and streams on the master's view ids, a leave for the room, and payloads
// near and past the server's message limit.
// Used by the game's own tests: node tests/hostile-coop-client.js PORT VERSION ROOM [STAY_MS]. It prints one
// JSON line when it is in the room ({ room, actor }), one when it has sent everything ({ sent, enemies }), and
// leaves STAY_MS later.
const { Client } = require("colyseus.js");
const { unbatch } = require("../src/outbox");

const port = Number(process.argv[2]);
const version = process.argv[3];
const roomName = process.argv[4];
const stayMs = Number(process.argv[5] || 2000);
const say = (o) => process.stdout.write(`${JSON.stringify(o)}\n`);
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const RPC = { ALL: 0, OTHERS: 1, MASTER: 3 };
// The match's scene views.
const VIEW = { match: 11, castle: 12, normal: 13, ice: 14, laser: 15, lighting: 16, ram: 17, cannon: 18 };

async function main() {
  const res = await fetch(`http://127.0.0.1:${port}/rooms/join`, {
    method: "POST",
    body: JSON.stringify({ version, name: "Mallory", roomName }),
  });
  const seat = await res.json();
  if (seat.error) throw new Error(`no seat: ${JSON.stringify(seat)}`);
  const room = await new Client(`ws://127.0.0.1:${port}`).consumeSeatReservation(seat);
  let snapshot;
  const enemies = new Set();
  room.onMessage("*", (type, message) =>
    unbatch(type, message, (t, m) => {
      if (t === "room") snapshot = m;
      if (t === "rpc" && m[2] === VIEW.match && m[3] === "SetEnemyProperties") enemies.add(m[4][0]);
    }),
  );
  while (!snapshot) await wait(10);
  const [actor, name, , , , , master] = snapshot;
  say({ room: name, actor });

  // Ready in the lobby as the second slot, then wait for the master's match to set up its first enemies.
  room.send("pprops", [actor, { Index: 1, Ready: false }, null]);
  await wait(200);
  room.send("pprops", [actor, { Ready: true }, null]);
  const until = Date.now() + 30000;
  while (enemies.size < 2 && Date.now() < until) await wait(20);
  if (enemies.size < 2) throw new Error("the master's match never set up an enemy");
  await wait(300);

  let sent = 0;
  const send = (type, payload) => {
    room.send(type, payload);
    sent++;
  };
  const rpc = (viewId, method, args, target = RPC.ALL) => send("rpc", [viewId, method, target, 0, false, args]);
  const [enemy, other] = [...enemies];
  let fresh = actor * 1000 + 1;
  const theirs = master * 1000 + 900;
  const where = [0, -2, 0];

  for (const target of [RPC.ALL, RPC.MASTER]) {
    // The castle's damage and loss.
    rpc(VIEW.castle, "HitRpc", [100000], target);
    rpc(VIEW.castle, "HitRpc", [-100000], target);
    rpc(VIEW.castle, "HitRpc", [1.5], target);
    rpc(VIEW.castle, "LoseRpc", [], target);
    // The wave, the set-ups, the drops and the totals.
    rpc(VIEW.match, "SetWaveToText", [50], target);
    rpc(VIEW.match, "SetWaveToText", [-1], target);
    rpc(VIEW.match, "SetEnemyProperties", [enemy], target);
    rpc(VIEW.match, "SetEnemyProperties", [theirs], target);
    rpc(VIEW.match, "DropDiamond", [where, fresh++], target);
    rpc(VIEW.match, "DropDiamond", [where, theirs + 1], target);
    rpc(VIEW.match, "DropMedal", [where, fresh++], target);
    rpc(VIEW.match, "DiamondRpc", [1000], target);
    rpc(fresh, "DiamondRpc", [1000], target);
    // The towers' shots, slows and strikes.
    rpc(VIEW.normal, "CreateBullet", [where, 0, fresh++], target);
    rpc(VIEW.ice, "SlowEnemy", [enemy], target);
    rpc(VIEW.ice, "SlowEnemy", [other], target);
    rpc(VIEW.laser, "Attack", [enemy], target);
    rpc(VIEW.lighting, "CreateBullet", [enemy], target);
    rpc(VIEW.ram, "CreateBullet", [where, fresh++], target);
    rpc(VIEW.cannon, "SetWayBullet", [where, fresh++], target);
    rpc(VIEW.cannon, "SetWayBullet", [[0, 1e9, 0], fresh++], target);
  }
  // Upgrades to levels that are not the next one: back, far ahead, past the castle's last, past an int.
  for (const level of [0, -1, 5, 21475, 2147483647, 1.5]) {
    rpc(VIEW.castle, "UpgradeCastleSuccessful", [level]);
    for (const tower of [VIEW.normal, VIEW.ice, VIEW.laser, VIEW.lighting, VIEW.ram, VIEW.cannon])
      rpc(tower, "UpgradeSuccessful", [level]);
  }
  // Objects, streams and removals on view ids that are the master's, and the room's leave.
  send("inst", [master * 1000 + 901, "DefenseMultiplayer/Diamond", where, 0, [], false]);
  send("inst", [enemy + 1000, "DefenseMultiplayer/0", where, 0, [], true]);
  send("inst", [VIEW.castle, "DefenseMultiplayer/Medal", where, 0, [], false]);
  send("stream", [enemy, 1, [[50, 50, 0]]]);
  send("stream", [VIEW.castle, 1, [0]]);
  send("destroy", [enemy]);
  send("destroy", [VIEW.castle]);
  rpc(1, "LeaveRoom", []);
  send("pprops", [master, { Ready: false, Index: 5 }, null]);
  // Positions that are not numbers, apart: the game reads no message that carries one.
  await wait(300);
  rpc(VIEW.match, "DropMedal", [[NaN, 0, 0], fresh++]);
  rpc(VIEW.normal, "CreateBullet", [[NaN, 0, 0], 0, fresh++]);
  await wait(300);
  // Payloads near and past the message limit: a 12 kB argument, then a 20 kB one.
  rpc(VIEW.castle, "HitRpc", ["x".repeat(12 * 1024)]);
  rpc(VIEW.match, "SetWaveToText", ["y".repeat(20 * 1024)]);
  say({ sent, enemies: enemies.size });

  await wait(stayMs);
  await room.leave();
  process.exit(0);
}

main().catch((e) => {
  say({ error: String((e && e.message) || e) });
  process.exit(1);
});
