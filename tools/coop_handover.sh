#!/usr/bin/env bash
# coop_handover.sh KORVATH [PAIRS] [BASEPORT] [FIRST]: plays PAIRS (default 6) co-op pairs at once over the real room
# server on loopback, each on two strong fresh saves (tutorial done, player level 120, punch and pistol at 20): a
# joiner that plays to wave 3 and, half a second later, a host that leaves once wave 1 is announced. Pair i plays
# seed 2 (FIRST + i) + 1 on the host and the next one on the joiner (FIRST defaults to 0), so the pairs of a sitting
# are games of their own rather than near-copies of one. Prints each pair's two reports in short and how many joiners
# reached wave 3 as the master. Needs node, python3 and the room server's packages (make deps).
set -euo pipefail
korvath=$(realpath "${1:?usage: tools/coop_handover.sh KORVATH [PAIRS] [BASEPORT] [FIRST]}")
pairs=${2:-6}
base=${3:-4100}
first=${4:-0}
rooms=$(cd "$(dirname "$0")/../server/rooms" && pwd)
out=$(mktemp -d /tmp/korvath-handover.XXXXXX)

strong_save() {
    "$korvath" --headless --data-dir "$1" --frames 1 >/dev/null 2>&1
    python3 - "$1/prefs.sqlite" <<'PY'
import base64, sqlite3, struct, sys
db = sqlite3.connect(sys.argv[1])
def level_20(name):
    raw = base64.b64decode(db.execute("select value from prefs where key=?", (name,)).fetchone()[0])
    values = list(struct.unpack("<%di" % ((len(raw) - 1) // 4), raw[1:]))
    values[0] = 20
    packed = bytes([raw[0]]) + struct.pack("<%di" % len(values), *values)
    db.execute("update prefs set value=? where key=?", (base64.b64encode(packed).decode(), name))
level_20("levelWeapon")
level_20("levelGun")
for key, value in (("Tutorial", 5), ("levelPlayer", 120), ("countDaily", 14)):
    db.execute("update prefs set value=? where key=?", (value, key))
db.commit()
PY
}

pair() {
    local dir=$out/$1 port=$2 seed=$((2 * (first + $1) + 1))
    mkdir -p "$dir"
    strong_save "$dir/A"
    strong_save "$dir/B"
    node "$rooms/src/index.js" --port "$port" >"$dir/server.log" 2>&1 &
    local server=$!
    sleep 1.5
    "$korvath" --headless --data-dir "$dir/B" --coop-join --server "ws://127.0.0.1:$port" --autoplay --coop-waves 3 \
        --seed $((seed + 1)) --seconds 600 --report - >"$dir/join.json" 2>"$dir/join.err" &
    local joiner=$!
    sleep 0.5
    "$korvath" --headless --data-dir "$dir/A" --coop-host --server "ws://127.0.0.1:$port" --autoplay --coop-waves 1 \
        --seed "$seed" --seconds 600 --report - >"$dir/host.json" 2>"$dir/host.err" || true
    wait "$joiner" || true
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}

for i in $(seq 1 "$pairs"); do
    pair "$i" $((base + i)) &
    sleep 0.3
done
wait
python3 - "$out" "$pairs" <<'PY'
import json, sys
out, pairs = sys.argv[1], int(sys.argv[2])
held = 0
for i in range(1, pairs + 1):
    line = [f"pair {i}:"]
    for role in ("host", "join"):
        try:
            c = json.load(open(f"{out}/{i}/{role}.json"))["coop"]
        except (OSError, ValueError, KeyError) as e:
            line.append(f"{role} no report ({e.__class__.__name__})")
            continue
        line.append(f"{role} {c['result']} wave {c['wave']} kills {c['kills']} castle {c['castleLevel']} "
                    f"{c['castleHealth']:.0f} diamonds {c['diamonds']} masterChanged {c['masterChanged']} "
                    f"fighter dead {c['fighter']['dead']}")
        if role == "join" and c["result"] == "waves" and c["wave"] == 3 and c["masterChanged"]:
            held += 1
    print(" | ".join(line))
print(f"joiners at wave 3 as master: {held} of {pairs} (reports in {out})")
PY
