#!/usr/bin/env bash
# frame_instructions.sh KORVATH [STAGE...]: instructions of the headless frame loop, which do not depend on the
# machine's load: seed 1 autoplay of each stage (default 0 5 9) on a fresh save made as autoplay_speed.sh makes it,
# run under callgrind; prints engine::World::Frame and b2World::Step inclusive, and Frame per game second.
# Needs valgrind, sqlite3 and python3.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/frame_instructions.sh KORVATH [STAGE...]" >&2; exit 2; }
korvath=$1
shift
stages=("$@")
[ ${#stages[@]} -ge 1 ] || stages=(0 5 9)
for stage in "${stages[@]}"; do
    level=60
    [ "$stage" = 0 ] && level=1
    dir=$(mktemp -d /tmp/korvath-instructions.XXXXXX)
    "$korvath" --headless --data-dir "$dir" --frames 1 >/dev/null 2>&1
    sqlite3 "$dir/prefs.sqlite" "UPDATE prefs SET value=5 WHERE key='Tutorial';
                                 UPDATE prefs SET value=$level WHERE key='levelPlayer';"
    valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$dir/cg.out" "$korvath" --headless \
        --data-dir "$dir" --stage "$stage" --autoplay --seed 1 --report "$dir/report.json" >/dev/null 2>&1
    callgrind_annotate --inclusive=yes "$dir/cg.out" >"$dir/cg.txt" 2>/dev/null
    python3 - "$dir/cg.txt" "$dir/report.json" "$stage" <<'PY'
import json, re, sys
text = open(sys.argv[1]).read()
def inclusive(name):
    m = re.search(r"^\s*([\d,]+) \([ \d.]+%\)\s+\S*" + re.escape(name), text, re.M)
    return int(m.group(1).replace(",", "")) if m else 0
frame, box2d = inclusive("engine::World::Frame("), inclusive("b2World::Step(")
seconds = json.load(open(sys.argv[2]))["gameSeconds"]
print(f"stage {sys.argv[3]}: Frame {frame / 1e6:.2f} M, Box2D {box2d / 1e6:.2f} M, game s {seconds:.2f}, "
      f"Frame per game s {frame / seconds / 1e6:.3f} M")
PY
    rm -rf "$dir"
done
