#!/usr/bin/env bash
# Installs the Debian packages Busway builds with (when missing) and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config
          libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev libbullet-dev
          libsdl2-dev libx11-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
          clang-14 libclang-rt-14-dev help2man dpkg-dev desktop-file-utils appstream)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir="${1:-build}"
shift || true
# Unity batches parse the shared headers once per batch: a third of the build time on 2 cores.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "$@" >/dev/null
# BUSWAY_JOBS caps parallel compiles where several builds share a machine.
ninja -C "$build_dir" ${BUSWAY_JOBS:+-j "$BUSWAY_JOBS"}
