#!/usr/bin/env bash
# Builds Spanfall for the browser into build-web/ and serves it at http://127.0.0.1:8024/.
#   ./web.sh                  build, then serve on this machine only
#   ./web.sh --build-only     build, do not serve
#   ./web.sh --port N         serve on port N
#   ./web.sh --host ADDR      serve on ADDR instead: 0.0.0.0 lets a phone on the same network
#                             open the game (anyone on that network can then reach it)
# The libraries are built from Debian's source packages once and cached in
# $XDG_CACHE_HOME/spanfall-web (scripts/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"

serve=1
host=127.0.0.1
port=8024
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --host) host=$2; shift ;;
    --port) port=$2; shift ;;
    -h | --help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (see ./web.sh --help)" >&2; exit 2 ;;
    esac
    shift
done

scripts/setup.sh
deps=$(scripts/web-deps.sh) || { echo "web.sh: the web libraries cannot be built here" >&2; exit 1; }
. scripts/web-env.sh

# The shipped data the game reads, with the font cut to the game's characters.
data=build-web/data
mkdir -p "$data/fonts"
copy_data() { rm -rf "$data/$1" && cp -r "data/$1" "$data/$1" && find "$data/$1" -name README.md -delete; }
copy_data levels
copy_data beams
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ ! -f "$data/fonts/ui.ttf" ] || [ -n "$(find src data "$font" scripts/web-font-subset.py -newer "$data/fonts/ui.ttf" -print -quit)" ]; then
    /usr/bin/python3 scripts/web-font-subset.py "$font" "$data/fonts/ui.ttf" src data 2> /dev/null
fi
touch "$data/.stamp"

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSPANFALL_TESTS=OFF -DSPANFALL_BENCH=OFF \
    -DSPANFALL_WERROR=ON -DSPANFALL_WEB_DEPS="$deps" -DSPANFALL_WEB_DATA="$(pwd)/$data" > build-web/configure.log 2>&1 ||
    { cat build-web/configure.log >&2; exit 1; }
cmake --build build-web -j"$(nproc)" --target spanfall
site=build-web/site
cp web/index.html web/loader.js "$site/"
cp data/desktop/spanfall.png "$site/icon.png"
for f in spanfall.wasm spanfall.data spanfall.js; do
    printf '%-14s %6d KiB, gzipped %6d KiB\n' "$f" $(($(stat -c %s "$site/$f") / 1024)) \
        $(($(gzip -9c "$site/$f" | wc -c) / 1024))
done

if [ "$serve" = 1 ]; then
    exec python3 scripts/web-serve.py "$site" --host "$host" --port "$port"
fi
