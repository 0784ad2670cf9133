#!/bin/sh
# Draws every screen of the game in a window under a virtual display and puts them side by side in one picture:
#   tools/contact-sheet.sh [BUILD_DIR] [OUT.png]
# BUILD_DIR is a build with the tests (default build/test, as `make test-build` makes it); OUT defaults to
# build/look/contact-sheet.png. Each screen also lands in build/look/screens/ as a picture of its own.
set -eu
build=${1:-build/test}
out=${2:-build/look/contact-sheet.png}
shot=$build/tests/look_screenshot
[ -x "$shot" ] || { echo "no $shot: build the tests first (make test-build)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is not installed" >&2; exit 2; }
screens="title loading alert stagemap planet shop-weapons shop-guns shop-skins shop-pets shop-dialog talents talent-reset
signs missions calendar gift settings language language-confirm name login save-load defense-window coop-lobby coop-match pvp arena
arena-emotes arena-win defense defense-run castle-panel fight pause win lose boss black-hole"
dir=$(dirname "$out")/screens
mkdir -p "$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pictures=""
for screen in $screens; do
    mkdir -p "$work/$screen"
    if LC_ALL=C.UTF-8 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' \
        "$shot" "$screen" "$dir/$screen.png" "$work/$screen" "$work/$screen.txt" > "$work/$screen.log" 2>&1; then
        pictures="$pictures $dir/$screen.png"
    else
        echo "the $screen screen could not be drawn:" >&2
        tail -5 "$work/$screen.log" >&2
        exit 1
    fi
done
# shellcheck disable=SC2086
SDL_VIDEODRIVER=dummy "$shot" sheet "$out" 6 $pictures
echo "$out"
