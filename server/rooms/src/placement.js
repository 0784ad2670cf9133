// Where a new room goes when several processes share the presence: the process with the fewest rooms.
// Colyseus writes a process's room count at most once a second, so a burst of creates would all go to
// the process that looked emptiest. Here each process writes its count as soon as one of its rooms is
// made or gone (`countAtOnce`), and a process that places rooms also counts those it has placed on each
// process until that process's count shows them.
const { matchMaker } = require("@colyseus/core");

function countAtOnce(handler) {
  const write = () => Promise.resolve(matchMaker.stats.persist(true)).catch(() => {});
  handler.on("create", write);
  handler.on("dispose", write);
}

// A create is answered within Colyseus' two-second limit on a call to another process: a placement not
// shown by then was refused or failed, and is no longer counted.
const PLACED_MS = 2000;

function fewestRooms() {
  const placed = new Map(); // processId -> { count: its count when last read, at: times of rooms placed it lacks }
  // One placement at a time, so each reads the counts after the one before it.
  let last = Promise.resolve();
  const place = async () => {
    const all = await matchMaker.stats.fetchAll();
    const now = Date.now();
    let best;
    let fewest = Infinity;
    for (const p of all) {
      let mine = placed.get(p.processId);
      if (!mine) {
        mine = { count: p.roomCount, at: [] };
        placed.set(p.processId, mine);
      }
      // What its count gained since it was last read are rooms placed there, the oldest first.
      if (p.roomCount > mine.count) mine.at.splice(0, p.roomCount - mine.count);
      while (mine.at.length && now - mine.at[0] > PLACED_MS) mine.at.shift();
      mine.count = p.roomCount;
      if (p.roomCount + mine.at.length < fewest) {
        fewest = p.roomCount + mine.at.length;
        best = p.processId;
      }
    }
    for (const id of placed.keys()) if (!all.some((p) => p.processId === id)) placed.delete(id);
    if (best === undefined) return matchMaker.processId;
    placed.get(best).at.push(now);
    return best;
  };
  return () => {
    const next = last.then(place, place);
    last = next.catch(() => {});
    return next;
  };
}

module.exports = { countAtOnce, fewestRooms };
