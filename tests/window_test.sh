#!/usr/bin/env bash
# Plays the real program in a real window with real pointer events: from the preloader through a level to its score,
# and out by the exit dialog. Run under xvfb-run, with the build folder and a level.
set -euo pipefail
build=$1 level=$2
home=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# What cannot start says so in one line.
refuses() { ! "${@:2}" 2>"$home/said" && [ "$(grep -c "^quillmoor: .*$1" "$home/said")" = 1 ] || fail "${*:2}"; }
cp "$build/quillmoor" "$home/alone"
refuses "is missing\|cannot be read" "$home/alone"
refuses "no display" env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$home" "$build/quillmoor"
refuses "not valid JSON" "$build/quillmoor" --settings "$0"

# Without cards, which a route knows nothing of, and without a sound device.
sed -E 's/"house-(interstitial|video)"/""/' "$build/data/settings.json" >"$home/settings.json"
XDG_DATA_HOME=$home SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=none "$build/quillmoor" --settings "$home/settings.json" &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillmoor$')

# Three quarters of the stage's size, with black bars above and below.
xdotool windowmove "$window" 0 0 windowsize "$window" 960 740 windowfocus "$window"
point() { echo "mousemove $((${1%.*} * 3 / 4)) $((${2%.*} * 3 / 4 + 100))"; }
tap() { xdotool $(point "$1" "$2") click 1 sleep 0.1; }
wait_for() { sleep "$(($1 + 200))e-3"; }
drag() {
    xdotool $(point "$1" "$2") mousedown 1 mousemove_relative 1 0 sleep 0.05
    while shift 2 && [ $# -gt 0 ]; do xdotool $(point "$1" "$2") sleep 0.05; done
    xdotool mouseup 1
}

wait_for 4000
tap 546 480 # Play
for ((page = 6; page > (level - 1) / 2; --page)); do tap 86 360 && wait_for 1000; done
tap $((level % 2 ? 406 : 874)) 360
wait_for 1500
while read -r step arguments; do
    case $step in
        tap | drag) $step $arguments ;;
        wait) wait_for "$arguments" ;;
    esac
done < <("$build/quillmoor-replay" "$(dirname "$0")/routes/level$level.route" --taps /dev/stdout)

wait_for 1000
grep "\"gameScore$level\"" "$home/quillmoor/Ambrel" || fail "level $level was not won"
xdotool key Escape sleep 0.5
tap 510 400 # Yes
timeout 10 tail --pid=$game -f /dev/null || fail "the game did not exit"
wait $game
