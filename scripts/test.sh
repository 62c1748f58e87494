#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, the game's own scenarios and the validator,
# with warnings as errors, then short reliability runs (random play, kill -9 trials) and the
# Debian package, installed and played; then, built with clang, the tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, short fuzz runs, and the tests of threaded code under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/setup.sh build -DBUSWAY_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"
# Simulated minutes of random play on every scene, and kill -9 at random moments of autoplay.
build/tools/busway_monkey --minutes "${BUSWAY_MONKEY_MINUTES:-60}"
tools/crash-trials.sh "${BUSWAY_CRASH_TRIALS:-100}" build

# The Debian package: built, unpacked into a scratch root, its desktop files validated, and the
# whole road played from the installed copy with the source folder out of reach.
scripts/check-package.sh build

if [ "${BUSWAY_SKIP_SANITIZERS:-0}" != "1" ]; then
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    # One clang build serves the sanitizer tests and the fuzz targets (libFuzzer's coverage is in
    # every library). -O1 without debug info: the sanitizers still see everything, and it builds
    # in half the time.
    CXX=clang++-14 scripts/setup.sh build-sanitize -DBUSWAY_WERROR=ON -DBUSWAY_SANITIZE=ON \
        -DBUSWAY_FUZZ=ON -DBUSWAY_BENCH=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    build-sanitize/tools/busway_monkey --minutes 2
    tools/fuzz.sh build-sanitize "${BUSWAY_FUZZ_SECONDS:-60}"

    # ThreadSanitizer on the tests of code that starts threads (tests/CMakeLists.txt lists them).
    CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DBUSWAY_WERROR=ON \
        -DBUSWAY_SANITIZE_THREAD=ON -DBUSWAY_BENCH=OFF >/dev/null
    ninja -C build-tsan ${BUSWAY_JOBS:+-j "$BUSWAY_JOBS"} busway_thread_tests
    ctest --test-dir build-tsan --output-on-failure
fi
