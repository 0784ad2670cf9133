#!/usr/bin/env bash
# The room server's cost per message, two servers interleaved in one sitting: each side is a git revision of
# this repository (its server and load test, run with this checkout's npm packages) or `.` for the working tree,
# optionally with environment settings after a colon (`.:ROOMS_DIRECT_READS=0`). Prints per run the relay p99,
# the server's CPU and write calls, and its CPU per incoming message (user, and with the kernel's share).
# The load generator runs on CPUs 0-9, the server on 10-14.
#
#   bench/rooms_ab.sh A B [PAIRS] [ROOMS] [load test options...]
#   bench/rooms_ab.sh e9814cb . 3 100 --phases spread
set -u
cd "$(dirname "$0")/.." || exit 2
ROOT=$PWD
[ $# -ge 2 ] || { sed -n 2,9p "$0" >&2; exit 2; }
A=$1 B=$2 PAIRS=${3:-3} ROOMS=${4:-100}
shift $(($# < 4 ? $# : 4))
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The tree of one side: the working tree, or the revision's server and load test beside this checkout's packages.
tree() {
  local rev=${1%%:*}
  [ "$rev" = . ] && { echo "$ROOT"; return; }
  local dir=$WORK/$rev
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    git archive "$rev" server/rooms/src server/rooms/package.json bench/rooms_load.js | tar -x -C "$dir" || exit 2
    ln -s "$ROOT/server/rooms/node_modules" "$dir/server/rooms/node_modules"
  fi
  echo "$dir"
}

settings() { [[ $1 == *:* ]] && echo "${1#*:}" | tr ',' ' '; }

for _ in $(seq "$PAIRS"); do
  for side in "$A" "$B"; do
    dir=$(tree "$side")
    load=$(cut -d' ' -f1 /proc/loadavg)
    # shellcheck disable=SC2046,SC2016 # the settings are words of their own; the script is JavaScript
    env $(settings "$side") nice -n -10 taskset -c 0-9 node "$dir/bench/rooms_load.js" --players 4 --seconds 6 \
      --rooms "$ROOMS" --server-cpus 10-14 --json "$@" |
      SIDE=$side LOAD=$load node -e '
        const r = JSON.parse(require("fs").readFileSync(0, "utf8"));
        const s = r.servers[0];
        const perIn = (percent) => ((percent * 1e4) / r.sentPerSecond).toFixed(1);
        console.log(
          `${process.env.SIDE}  load ${process.env.LOAD}  rooms ${r.rooms}  p99 ${r.streamLatencyMs.p99.toFixed(2)} / ` +
            `${r.callLatencyMs.p99.toFixed(2)} ms  probe ${r.probeLatencyMs.p99.toFixed(2)} ms  cpu ${s.cpuPercent}% ` +
            `(kernel ${s.kernelPercent}%)  writes/s ${s.writesPerSecond}  us per incoming message: user ` +
            `${perIn(s.cpuPercent - s.kernelPercent)}, all ${perIn(s.cpuPercent)}  idle thread ${r.idleLoopDelayP99Ms} ms`,
        );'
  done
done
