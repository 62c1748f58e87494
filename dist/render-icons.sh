#!/usr/bin/env bash
# Renders the game's icon offscreen from the bus model (dist/icon) and writes the hicolor set.
# Run it after changing the bus or the icon scene, then commit dist/icons.
# Usage: dist/render-icons.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
busway="$(realpath "${1:-build}")/src/busway"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && SDL_VIDEODRIVER=offscreen "$busway" --headless --assets "$OLDPWD/dist/icon" \
    --data-dir "$work" --scenario "$OLDPWD/dist/icon/icon.scenario" >/dev/null)
# The middle square of the 1280x720 frame, with rounded corners.
convert "$work/icon.png" -gravity center -crop 720x720+0+0 +repage -resize 256x256 "$work/square.png"
convert -size 256x256 xc:none -fill white -draw "roundrectangle 0,0 255,255 36,36" "$work/mask.png"
convert "$work/square.png" "$work/mask.png" -alpha set -compose DstIn -composite "$work/256.png"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "dist/icons/hicolor/${size}x${size}/apps"
    convert "$work/256.png" -resize "${size}x${size}" -strip \
        "dist/icons/hicolor/${size}x${size}/apps/busway.png"
done
echo "dist/icons: the hicolor set rendered by $busway"
