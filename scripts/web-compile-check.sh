#!/usr/bin/env bash
# Compiles every source file of the game with em++ (Debian's emscripten), so that native
# changes stay within what the web toolchain accepts. Headers come from the Debian sources
# the web build uses (scripts/web-sources.sh) and, for header-only libraries, from the
# machine's -dev packages. Exits 0 with a note when emscripten or the sources are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v em++ > /dev/null; then
    echo "web compile check skipped: em++ not installed (Debian package emscripten)"
    exit 0
fi
if ! sources=$(scripts/web-sources.sh libsdl2 bullet imgui zlib); then
    echo "web compile check skipped: the Debian sources of the web dependencies cannot be had"
    exit 0
fi
. scripts/web-env.sh
sdl=$(grep /libsdl2- <<< "$sources")
bullet=$(grep /bullet- <<< "$sources")
imgui=$(grep /imgui- <<< "$sources")
zlib=$(grep /zlib- <<< "$sources")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Header-only libraries and the SQLite API header, without the rest of the host's /usr/include.
mkdir -p "$work/host" "$work/generated/engine/platform"
ln -s /usr/include/nlohmann /usr/include/stb /usr/include/sqlite3.h "$work/host/"
sed -e 's/@PROJECT_VERSION@/0/' -e 's/@SPANFALL_INSTALL_DATA_DIR@/\/data/' \
    -e 's/@SPANFALL_DATA_DIR_FROM_BINARY@/data/' cmake/BuildInfo.h.in > "$work/generated/engine/platform/BuildInfo.h"

flags=(-std=c++20 -fexceptions -Wall -Wextra -Werror -ffp-contract=off -O0 -Isrc -I"$work/generated"
    -I"$sdl/include" -isystem "$bullet/src" -isystem "$imgui" -isystem "$zlib" -isystem "$work/host")
find src -name '*.cpp' | sort > "$work/files"
failed=0
if ! xargs -P "$(nproc)" -I{} sh -c 'em++ "$@" -c {} -o /dev/null 2> "$0/$(echo {} | tr / _).err" || echo {} >> "$0/failed"' \
    "$work" "${flags[@]}" < "$work/files"; then
    failed=1
fi
if [ -s "$work/failed" ]; then
    for f in $(sort "$work/failed"); do
        echo "em++ cannot compile $f:"
        grep -v "failed (returned" "$work/$(echo "$f" | tr / _).err" | head -30
    done
    exit 1
fi
[ "$failed" = 0 ] || exit 1
echo "web compile check: $(wc -l < "$work/files") source files compile with em++ $(em++ -dumpversion)"
