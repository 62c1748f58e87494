#!/usr/bin/env bash
# Runs the libFuzzer targets of a BUSWAY_FUZZ build for SECONDS each, side by side, seeded with
# the real assets, the scenarios and fuzz/corpus. New inputs go to a scratch folder (FUZZ_WORK to
# keep them); a crash leaves its input there and fails the run.
#
#   tools/fuzz.sh BUILD_DIR [SECONDS]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:?usage: tools/fuzz.sh BUILD_DIR [SECONDS]}"
seconds="${2:-60}"
work="${FUZZ_WORK:-$(mktemp -d)}"
[ -n "${FUZZ_WORK:-}" ] || trap 'rm -rf "$work"' EXIT

declare -A seeds=(
    [fuzz_scene_file]="assets/scenes assets/prefabs tests/fixtures/testlevel/scenes"
    [fuzz_scenario]="tests/scenarios tests/fixtures/demo/scenarios tests/fixtures/testlevel/scenarios"
    [fuzz_settings]="fuzz/corpus/settings"
)
pids=()
for target in "${!seeds[@]}"; do
    mkdir -p "$work/$target/corpus" "$work/$target/crashes"
    # The first folder is where libFuzzer writes; the seed folders are only read.
    # shellcheck disable=SC2086
    ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
        "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/$target/crashes/" "$work/$target/corpus" ${seeds[$target]} \
        >"$work/$target/log" 2>&1 &
    pids+=("$!:$target")
done
failed=0
for entry in "${pids[@]}"; do
    target="${entry#*:}"
    if wait "${entry%%:*}"; then
        echo "$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$target/log")"
    else
        failed=1
        echo "$target FAILED; its input is in $work/$target/crashes:"
        grep -m5 -E "ERROR|SUMMARY|deadly|Test unit written" "$work/$target/log" || tail -20 "$work/$target/log"
        [ -n "${FUZZ_WORK:-}" ] || { trap - EXIT; echo "(kept $work)"; }
    fi
done
exit "$failed"
