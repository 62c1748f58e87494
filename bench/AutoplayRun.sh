#!/bin/sh
# The whole game process playing every level (`busway --headless --autoplay`) on one core: its
# report (with simulated seconds per wall second) and its peak memory.
# Usage: bench/AutoplayRun.sh [BUSWAY_BINARY] [ASSETS_DIR]   (from the repository root)
bin=${1:-build/src/busway}
assets=${2:-assets}
timing=$(mktemp)
/usr/bin/time -v taskset -c 0 "$bin" --headless --autoplay --assets "$assets" 2>"$timing"
status=$?
grep -v '^\s' "$timing" | grep -v '^Command exited' >&2
echo "peak memory $(awk -F': ' '/Maximum resident set size/ { print $2 }' "$timing") kB"
echo "wall $(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$timing")"
rm -f "$timing"
exit $status
