#!/usr/bin/env bash
# Makes the .deb from a build folder, unpacks it into a scratch root, checks its desktop entry,
# metainfo, manual page and version, and plays the whole road from the unpacked copy while the
# source folder is hidden, so the installed game can only use what it installed.
# Usage: scripts/check-package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
build_dir="$(realpath "${1:-build}")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
rm -f "$build_dir"/busway_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null 2>&1) || (cd "$build_dir" && cpack -G DEB)
deb="$build_dir/busway_${version}_$(dpkg --print-architecture).deb"
dpkg-deb --info "$deb" | grep -q "^ Depends: .*libsdl2" || { echo "$deb: no worked-out dependencies" >&2; exit 1; }
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

desktop-file-validate "$root/usr/share/applications/busway.desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null
for size in 16 24 32 48 64 128 256; do
    test -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/busway.png"
done
zcat "$root/usr/share/man/man6/busway.6.gz" | grep -q '^\.SH OPTIONS'
test "$("$root/usr/bin/busway" --version)" = "busway $version"

# The same files under another prefix: the program finds its data from where it is.
prefix="$scratch/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# A private mount namespace lays an empty folder over the source folder (and the build in it).
# The installed copy must play every level it has; whether the road holds every level is the
# autoplay_road test's to say, so a report of levels not built yet passes here.
hide=(unshare --mount)
[ "$(id -u)" -eq 0 ] || hide=(unshare --map-root-user --mount)
"${hide[@]}" sh -c '
    mount -t tmpfs tmpfs "$1" && test ! -e "$1/assets" && cd / &&
    { "$2/usr/bin/busway" --headless --autoplay --data-dir "$3" >"$5" ||
      grep -q "levels completed, all that are built (not built: " "$5" || { cat "$5"; false; }; } &&
    "$4/bin/busway" --headless --run-for 1 --data-dir "$3"' \
    sh "$source_dir" "$root" "$scratch/data" "$prefix" "$scratch/autoplay.txt"
echo "$(basename "$deb"): valid desktop files; the installed copy plays with the source folder hidden"
