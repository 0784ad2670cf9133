// The rooms' clock: the wall clock, or for a test match played faster than the wall, a clock that runs
// ROOMS_TIME_SCALE times as fast. The message stamps, the "time" answers and the per-second rates all
// follow it, so a game whose frames run that much faster sees the server as it sees it at the wall.
const scale = (() => {
  const v = Number(process.env.ROOMS_TIME_SCALE);
  return Number.isFinite(v) && v >= 1 && v <= 16 ? v : 1;
})();
const origin = Date.now();

const now = scale === 1 ? () => Date.now() : () => origin + Math.floor((Date.now() - origin) * scale);

module.exports = { now, scale };
