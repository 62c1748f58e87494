#!/usr/bin/env bash
# Crash trials: kills with SIGKILL at random moments, then checks the store left behind the way
# the next start reads it. Two kinds, TRIALS of each:
#   autoplay  the game while the autopilot plays every level (scene loads, rewards and the
#             background writer all save); a paid reward must come with its balance and unlock.
#   saves     busway_save_storm, saving as fast as it can; "a" and "b" must be equal.
# A trial also fails when that start reports the settings file damaged, unreadable, with dropped
# entries, or rolled back.
#
#   tools/crash-trials.sh [TRIALS] [BUILD_DIR]     (default 100 trials, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-100}"
build="${2:-build}"
game="$build/src/busway"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

sleep_below() {  # a random pause shorter than $1 milliseconds
    local ms=$(((RANDOM * 32768 + RANDOM) % $1))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}

int_of() {  # the int a key holds in the store, or empty
    grep -o "\"$1\":{\"int\":-\?[0-9]*}" "$data/store/settings.json" 2>/dev/null |
        grep -o -- '-\?[0-9]*}' | tr -d '}' || true
}

# What the next start of the game says about the store, if anything.
store_problem() {
    mkdir -p "$data/store"
    : >"$data/store/busway.log"
    "$game" --headless --data-dir "$data/store" --run-for 0.02 >/dev/null 2>&1
    grep -m1 -E "Settings file .*(damaged|unreadable|dropped|rolled back)" \
        "$data/store/busway.log" || true
}

# The garage's prices of buses 2 to 4 (the main menu scene's "prices"): autoplay buys them with
# the cash levels pay, so the balance plus what was spent holds at least the last reward.
bus_prices=(300 900 1500)

reward_problem() {
    local earning total unlocked spent=0 i
    earning="$(int_of Earning)" total="$(int_of TotalEarning)" unlocked="$(int_of UnlockedLevel)"
    for i in 0 1 2; do
        [ "$(int_of "car$((i + 1))")" = 1 ] && spent=$((spent + bus_prices[i]))
    done
    if [ -n "$earning" ] && { [ -z "$total" ] || [ $((total + spent)) -lt "$earning" ] ||
        [ -z "$unlocked" ] || [ "$unlocked" -lt 2 ]; }; then
        echo "reward $earning saved without its balance ($total) or unlock ($unlocked)"
    fi
}

pair_problem() {
    local a b
    a="$(int_of a)" b="$(int_of b)"
    [ "$a" = "$b" ] || echo "\"a\" is $a but \"b\" is $b"
}

# run_trials KIND WINDOW_MS CHECK COMMAND...
damaged=0
run_trials() {
    local kind="$1" window="$2" check="$3" trial problem pid
    shift 3
    for ((trial = 1; trial <= trials; trial++)); do
        "$@" >/dev/null 2>&1 &
        pid=$!
        sleep_below "$window"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        problem="$(store_problem)"
        [ -n "$problem" ] || problem="$($check)"
        if [ -n "$problem" ]; then
            damaged=$((damaged + 1))
            echo "$kind trial $trial: $problem"
        fi
    done
}

# Kills land anywhere in the time one whole autoplay takes here (start, every level, exit); its
# outcome is the autoplay_road test's business (it fails while levels of the road are not built).
start="$(milliseconds)"
"$game" --headless --autoplay --data-dir "$data/timing" >/dev/null 2>&1 || true
run_trials autoplay "$(($(milliseconds) - start + 10))" reward_problem \
    "$game" --headless --autoplay --data-dir "$data/store"
rm -rf "$data/store"
run_trials saves 50 pair_problem "$build/tools/busway_save_storm" "$data/store"
echo "$((2 * trials)) kill -9 trials ($trials in autoplay, $trials during saves), $damaged stores damaged"
[ "$damaged" -eq 0 ]
