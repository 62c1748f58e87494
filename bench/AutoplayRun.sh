#!/bin/sh
# The whole game process playing the whole road (`busway --headless --autoplay`) on one core: its
# report (a line per level with its slowest frame, and the whole run's simulated minutes), the
# process's wall seconds, simulated seconds per wall second over them, and its peak memory.
# Usage: bench/AutoplayRun.sh [BUSWAY_BINARY] [ASSETS_DIR] [CORE]   (from the repository root)
# Its exit status is autoplay's: 0 only when every level of the road was completed.
bin=${1:-build/src/busway}
assets=${2:-assets}
core=${3:-0}
timing=$(mktemp)
report=$(mktemp)
/usr/bin/time -v taskset -c "$core" "$bin" --headless --autoplay --assets "$assets" \
    >"$report" 2>"$timing"
status=$?
grep -v '^\s' "$timing" | grep -v '^Command exited' >&2
grep -v -e '^ ' "$report" | grep -E '^(Level|after|garage|rate-us|[0-9]+ of|whole run)'
minutes=$(sed -n 's/^whole run.*: \([0-9.]*\) simulated minutes.*/\1/p' "$report")
wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$timing")
echo "process: ${minutes:-?} simulated minutes in $wall s wall, sim/wall" \
    "$(awk -v m="${minutes:-0}" -v w="$wall" 'BEGIN { printf "%d", (w > 0) ? m * 60 / w : 0 }')x"
echo "peak memory $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$timing") kB"
rm -f "$timing" "$report"
exit $status
