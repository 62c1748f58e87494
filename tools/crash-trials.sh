#!/usr/bin/env bash
# Crash trials: kills the game with SIGKILL at a random moment while the autopilot plays every
# level (scene loads, rewards and the background writer all save), then checks the store it left
# the way the next start reads it. A trial fails when that start reports the settings file
# damaged, unreadable or with dropped entries, or when a paid reward came without its balance
# and unlock (they are saved together).
#
#   tools/crash-trials.sh [TRIALS] [BUILD_DIR]     (default 100 trials, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-100}"
game="${2:-build}/src/busway"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Kills land anywhere in the time one whole run takes here (start, every level, exit).
start_ns="$(date +%s%N)"
"$game" --headless --autoplay --data-dir "$data/timing" >/dev/null 2>&1
window_ms="$(( ($(date +%s%N) - start_ns) / 1000000 + 10 ))"

int_of() {  # the int a key holds in settings.json, or empty
    grep -o "\"$1\":{\"int\":-\?[0-9]*}" "$data/store/settings.json" | grep -o -- '-\?[0-9]*}' |
        tr -d '}' || true
}

damaged=0
for ((trial = 1; trial <= trials; trial++)); do
    "$game" --headless --autoplay --data-dir "$data/store" --seed "$trial" >/dev/null 2>&1 &
    pid=$!
    delay_ms=$(( (RANDOM * 32768 + RANDOM) % window_ms ))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    : >"$data/store/busway.log"
    "$game" --headless --data-dir "$data/store" --run-for 0.02 >/dev/null 2>&1
    problem="$(grep -m1 -E "Settings file .*(damaged|unreadable|dropped|rolled back)" \
        "$data/store/busway.log" || true)"
    if [ -z "$problem" ] && [ -f "$data/store/settings.json" ]; then
        earning="$(int_of Earning)"
        total="$(int_of TotalEarning)"
        unlocked="$(int_of UnlockedLevel)"
        if [ -n "$earning" ] && { [ -z "$total" ] || [ "$total" -lt "$earning" ] ||
            [ -z "$unlocked" ] || [ "$unlocked" -lt 2 ]; }; then
            problem="reward $earning saved without its balance ($total) or unlock ($unlocked)"
        fi
    fi
    if [ -n "$problem" ]; then
        damaged=$((damaged + 1))
        echo "trial $trial: $problem"
    fi
done
echo "$trials kill -9 trials, $damaged stores damaged"
[ "$damaged" -eq 0 ]
