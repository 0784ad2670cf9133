#!/usr/bin/env bash
# autoplay_speed.sh KORVATH [KORVATH_B]: headless autoplay speed, game seconds per wall second, on stage 0 (hero
# at level 1) and stages 5 and 9 (level 60), seeds 1 to 9, each on a fresh save with the tutorial done. With two
# builds their runs alternate (A, B, A, B ...), so both meet the same load; prints each stage's median per build.
# REPEAT=N (default 1) plays each seed N times per build, still alternating, and takes the seed's fastest run: a
# run is 20-60 ms of wall, so one stall of the machine moves a single run's figure by tens of percent.
# Needs sqlite3 and python3.
set -euo pipefail
builds=("$@")
repeat=${REPEAT:-1}
[ ${#builds[@]} -ge 1 ] || { echo "usage: bench/autoplay_speed.sh KORVATH [KORVATH_B]" >&2; exit 2; }
out=$(mktemp /tmp/korvath-speed.XXXXXX)
for stage in 0 5 9; do
    level=60
    [ "$stage" = 0 ] && level=1
    for seed in 1 2 3 4 5 6 7 8 9; do
        for _ in $(seq "$repeat"); do
            for b in "${!builds[@]}"; do
                dir=$(mktemp -d /tmp/korvath-speed.XXXXXX)
                "${builds[$b]}" --headless --data-dir "$dir" --frames 1 >/dev/null 2>&1
                sqlite3 "$dir/prefs.sqlite" "UPDATE prefs SET value=5 WHERE key='Tutorial';
                                             UPDATE prefs SET value=$level WHERE key='levelPlayer';"
                "${builds[$b]}" --headless --data-dir "$dir" --stage "$stage" --autoplay --seed "$seed" \
                    --report "$dir/report.json" >/dev/null 2>&1
                python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))
print(sys.argv[2], sys.argv[3], sys.argv[4], r["gameSeconds"] / r["wallSeconds"])' "$dir/report.json" "$b" "$stage" "$seed" >>"$out"
                rm -rf "$dir"
            done
        done
    done
done
python3 - "$out" "${builds[@]}" <<'PY'
import statistics, sys
best = {}
for line in open(sys.argv[1]):
    b, s, seed, x = line.split()
    best[b, s, seed] = max(best.get((b, s, seed), 0.0), float(x))
builds = sys.argv[2:]
for stage in ("0", "5", "9"):
    medians = [statistics.median(x for (b, s, _), x in best.items() if s == stage and b == str(i))
               for i in range(len(builds))]
    line = f"stage {stage}: " + ", ".join(f"{name} x{m:.0f}" for name, m in zip(builds, medians))
    if len(medians) == 2: line += f"  ({medians[1] / medians[0]:.2f}x)"
    print(line)
PY
rm -f "$out"
