#!/usr/bin/env bash
# The windowed game's start and memory, on the X display in DISPLAY (Xvfb will do):
# - ROUNDS launches with a fresh data folder: seconds from exec to the first presented frame (the
#   "Title frame shown" log line) and to the first frame of a scene ("First scene frame shown"),
#   the peak memory (VmHWM) two seconds after that first screen, and one returning launch (the
#   store and the window placement from the first);
# - a minute of play: Level1, the objective dialog closed and the clock skipped with the mouse,
#   then the bus driven (W held, R now and then), and the peak memory after the minute.
# The times are stamped as the log lines arrive on stderr, against the moment before exec; the
# medians of the first launches close the list. What of the heap is the driver's and what the
# game's: run the game under heaptrack and give its file to bench/HeapShare.py.
# Usage: DISPLAY=:NN bench/StartupRun.sh [BUSWAY_BINARY] [ASSETS_DIR] [ROUNDS]
#   (from the repository root; PLAY_SECONDS=0 skips the minute of play, SHOT=FILE.png saves
#   the screen at its end)
set -u
bin=${1:-build/src/busway}
assets=${2:-assets}
rounds=${3:-5}
play=${PLAY_SECONDS:-60}
if [ -z "${DISPLAY:-}" ]; then
    echo "StartupRun.sh: set DISPLAY to an X server, e.g. Xvfb :99 & DISPLAY=:99" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { printf '%.3f' "$(echo "$1 - $2" | bc -l)"; }
peakKb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
# Resident pages of the GL driver's own libraries (the software rasteriser and its compiler).
driverLibKb() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { lib = ($6 ~ /dri\/|libLLVM|libGLX_mesa|libglapi|libgallium|libz3/) }
         /^Rss:/ && lib { kb += $2 } END { print kb + 0 }' "/proc/$1/smaps" 2>/dev/null
}

# One launch: prints "title S scene S peak KB" for the first screen.
launch() {
    local dataDir=$1
    shift
    local start title="" scene="" peak="" line
    start=$EPOCHREALTIME
    coproc GAME { exec "$bin" --assets "$assets" --data-dir "$dataDir" "$@" 2>&1 >/dev/null; }
    local pid=$GAME_PID
    while IFS= read -r -u "${GAME[0]}" line; do
        case $line in
            "Title frame shown"*) title=$EPOCHREALTIME ;;
            "First scene frame shown"*)
                scene=$EPOCHREALTIME
                sleep 2
                peak=$(peakKb "$pid")
                break
                ;;
        esac
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$title" ] && [ -n "$scene" ] || { echo "launch failed: no first frame logged" >&2; return 1; }
    echo "title $(seconds "$title" "$start") scene $(seconds "$scene" "$start") peak $peak"
}

# The middle value of the numbers given (the mean of the two middle ones for an even count).
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        if (NR) printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "exec -> title frame, exec -> first scene frame (s); peak memory at the first screen (kB)"
titles=() scenes=()
for round in $(seq "$rounds"); do
    result=$(launch "$work/fresh$round" --run-for 30)
    echo "first launch $round: $result"
    read -r _ title _ scene _ <<<"$result"
    [ -n "$title" ] && titles+=("$title") scenes+=("$scene")
done
echo "median of ${#titles[@]} first launches: title $(median "${titles[@]}") scene $(median "${scenes[@]}")"
echo "returning launch: $(launch "$work/fresh1" --run-for 30)"

[ "$play" -gt 0 ] || exit 0
# The window's own corner and size, for clicks at the dialog's buttons wherever it opened.
click() {
    xdotool mousemove --window "$window" "$(($1 * width / 1000))" "$(($2 * height / 1000))" click 1
}
"$bin" --assets "$assets" --data-dir "$work/play" --scene Level1 --run-for $((play + 30)) \
    >/dev/null 2>"$work/play.log" &
pid=$!
until grep -qs "First scene frame shown" "$work/play.log"; do
    kill -0 "$pid" 2>/dev/null || { echo "the play launch failed" >&2; exit 1; }
    sleep 0.1
done
window=$(xdotool search --sync --pid "$pid" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
width=$WIDTH height=$HEIGHT
xdotool windowfocus --sync "$window"
begin=$SECONDS
sleep 2
click 500 667  # the objective's OK
sleep 1.5
click 500 693  # Skip
while [ $((SECONDS - begin)) -lt "$play" ]; do
    xdotool keydown w
    sleep 8
    xdotool keyup w
    xdotool key r
    sleep 1
done
[ -n "${SHOT:-}" ] && import -window root "$SHOT"
echo "after ${play} s of Level1: peak $(peakKb "$pid") kB, now $(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status") kB, of which the GL driver's libraries $(driverLibKb "$pid") kB"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
