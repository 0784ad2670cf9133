#!/usr/bin/env bash
# profile_train.sh KORVATH DATA: the runs whose counts make build compiles the shipped game with. KORVATH is a
# build configured with -DKORVATH_PROFILE=generate and -DKORVATH_PROFILE_DATA=DATA; the counts of earlier runs in
# DATA are dropped first. Plays headless autoplay stages (1 and 2 with the hero at level 1; 4, 7, 12 and 176 at
# level 60; seeds 11 to 13), two defense stages and the autoplay from the menus, each on a fresh save with the
# tutorial done. None of them is a run that bench/autoplay_speed.sh times (stages 0, 5 and 9, seeds 1 to 9), so
# its figure is of runs the profile has not seen. Needs sqlite3.
set -euo pipefail
korvath=${1:?usage: tools/profile_train.sh KORVATH DATA}
data=${2:?usage: tools/profile_train.sh KORVATH DATA}
mkdir -p "$data"
find "$data" -name '*.gcda' -delete
work=$(mktemp -d /tmp/korvath-profile.XXXXXX)
trap 'rm -rf "$work"' EXIT
fresh_save() {
    rm -rf "$work/save"
    "$korvath" --headless --data-dir "$work/save" --frames 1 >/dev/null 2>&1
    sqlite3 "$work/save/prefs.sqlite" "UPDATE prefs SET value=5 WHERE key='Tutorial';
                                       UPDATE prefs SET value=$1 WHERE key='levelPlayer';"
}
run() {
    "$korvath" --headless --data-dir "$work/save" "$@" --report "$work/report.json" >/dev/null 2>&1 ||
        { echo "profile run failed: korvath $*" >&2; exit 1; }
}
for stage in 1 2 4 7 12 176; do
    level=60
    [ "$stage" -le 2 ] && level=1
    for seed in 11 12 13; do
        fresh_save "$level"
        run --stage "$stage" --autoplay --seed "$seed"
    done
done
for defense in 0 1; do
    fresh_save 60
    run --defense "$defense" --autoplay --seed 1 --seconds 60
done
fresh_save 60
run --autoplay --seed 1 --seconds 30
[ -n "$(find "$data" -name '*.gcda' -print -quit)" ] ||
    { echo "no counts in $data: is $korvath built to write them?" >&2; exit 1; }
