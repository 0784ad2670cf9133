#!/usr/bin/env bash
# The servers' figures in one sitting, for a quiet machine: the rooms of 4 one, two and four room-server
# processes hold under 10 ms p99 (clients phased as the earlier load test phased them, then each player on a
# phase of its own) and whether two and four processes hold 1.8 and 3.5 times the rooms of one; the room
# server's frames written and read directly or through the WebSocket library (interleaved); and the save
# server with 64 kept-alive clients (SQLite, the memory store, main's thread count) and with one.
# The load generator runs on CPUs 0-6, the room servers on 7-14 (four processes beside their collector threads
# need that many; on 10-14 the machine itself was several ms late), the save server on 8-14; needs a test build
# (build/test/bench/save_server_load) and 15 CPUs.
#
#   bench/servers_sitting.sh [--quick]      # --quick: 5 s runs, 2 tries a size
set -u
cd "$(dirname "$0")/.." || exit 2
ROOT=$PWD
SECONDS_PER_RUN=10
TRIES=3
[ "${1:-}" = "--quick" ] && SECONDS_PER_RUN=5 && TRIES=2
GEN="nice -n -10 taskset -c 0-6"
SAVE=build/test/bench/save_server_load
[ -x "$SAVE" ] || { echo "servers_sitting: build $SAVE first (make test-build)" >&2; exit 2; }

stamp() { echo "== $* ($(date -u +%H:%M:%S), load $(cut -d' ' -f1-3 /proc/loadavg))"; }

for phases in room spread; do
  stamp "room server capacity, --phases $phases"
  $GEN node bench/rooms_capacity.js --processes 1,2,4 --start 80 --step 1.15 --seconds "$SECONDS_PER_RUN" \
    --tries "$TRIES" --server-cpus 7-14 --phases "$phases" --against-one 2:1.8,4:3.5
done

for direct in 0 1 0 1; do
  stamp "room server, 130 rooms, ROOMS_DIRECT_WRITES=$direct ROOMS_DIRECT_READS=$direct"
  ROOMS_DIRECT_WRITES=$direct ROOMS_DIRECT_READS=$direct $GEN node bench/rooms_load.js --players 4 --rooms 130 \
    --seconds "$SECONDS_PER_RUN" --server-cpus 7-14
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for args in "--clients 64" "--clients 64 --memory" "--clients 64 --threads 15" "--clients 1" "--clients 64"; do
  stamp "save server $args"
  # shellcheck disable=SC2086 # the options are words of their own
  (cd "$WORK" && nice -n -10 "$ROOT/$SAVE" $args --seconds 10 --server-cpus 8-14 --client-cpus 0-7)
done
