#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, the game's own scenarios and the validator,
# with warnings as errors; the Debian package, installed and played; then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

scripts/setup.sh build -DBUSWAY_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package: built, unpacked into a scratch root, its desktop files validated, and the
# whole road played from the installed copy with the source folder out of reach.
scripts/check-package.sh build

if [ "${BUSWAY_SKIP_SANITIZERS:-0}" != "1" ]; then
    # -O1 without debug info: the sanitizers still see everything, and it builds in half the time.
    scripts/setup.sh build-sanitize -DBUSWAY_WERROR=ON -DBUSWAY_SANITIZE=ON -DBUSWAY_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi
