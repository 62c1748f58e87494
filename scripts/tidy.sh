#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy on every source file under src/, from a
# compile database made without precompiled headers (clang cannot read g++'s).
# Usage: scripts/tidy.sh [file-regex]   (default: all of src/)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tidy >/dev/null
run-clang-tidy-14 -p build-tidy -quiet -j "${BUSWAY_JOBS:-$(nproc)}" "${1:-$PWD/src/.*\.cpp}"
