#!/usr/bin/env bash
# replay.sh KORVATH: plays nine seeded autoplay runs (stage 0; stage 5 with the hero at level 60; stage 176
# "Black Hole"; seeds 1 to 3), each on a fresh save with the tutorial done, and prints one line per run: a hash of
# the saved state, the result, the kills, the game seconds and the frames, then the speed. Two builds that play
# the game alike print the same lines up to "frames"; compare them before and after a change meant to keep it.
# Needs sqlite3 and python3.
set -euo pipefail
korvath=${1:?usage: tools/replay.sh KORVATH}
for stage in 0 5 176; do
    level=1
    [ "$stage" = 5 ] && level=60
    for seed in 1 2 3; do
        dir=$(mktemp -d /tmp/korvath-replay.XXXXXX)
        "$korvath" --headless --data-dir "$dir" --frames 1 >/dev/null 2>&1
        sqlite3 "$dir/prefs.sqlite" "UPDATE prefs SET value=5 WHERE key='Tutorial';
                                     UPDATE prefs SET value=$level WHERE key='levelPlayer';"
        "$korvath" --headless --data-dir "$dir" --stage "$stage" --autoplay --seed "$seed" --report "$dir/report.json" \
            >/dev/null 2>&1
        python3 - "$stage" "$seed" "$dir/report.json" <<'PY'
import hashlib, json, sys
stage, seed, path = sys.argv[1:4]
r = json.load(open(path))
state = hashlib.sha256(json.dumps(r["state"], sort_keys=True, separators=(",", ":")).encode()).hexdigest()[:16]
print(f"stage {stage} seed {seed}: state {state} result {r.get('result')} killed {r.get('killed')} "
      f"gameSeconds {r['gameSeconds']:.4f} frames {r['frames']} | x{r['gameSeconds'] / r['wallSeconds']:.0f}, "
      f"Box2D's step alone x{r['gameSeconds'] / max(r['physicsStepSeconds'], 1e-9):.0f}")
PY
        rm -rf "$dir"
    done
done
