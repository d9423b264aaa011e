#!/usr/bin/env bash
# The browser test: builds the web version (./web.sh --build-only), serves it on a free
# loopback port and plays level 1 in headless Chromium through puppeteer-core
# (tests/web/play-level-one.mjs). puppeteer-core is installed from the npm registry into
# $XDG_CACHE_HOME/spanfall-web/node-<lock hash>/, outside the work tree.
# Skipped, with a line saying why, when a tool is missing or the libraries' sources or the
# npm package cannot be had (no network and nothing cached); once it runs, a failure fails.
set -euo pipefail
cd "$(dirname "$0")/.."

skip() {
    echo "browser test skipped: $1"
    exit 0
}
for tool in emcc node npm chromium; do
    command -v "$tool" > /dev/null || skip "$tool is not installed"
done
status=0
scripts/web-deps.sh > /dev/null || status=$?
[ "$status" = 3 ] && skip "the Debian sources of the web libraries cannot be had"
[ "$status" = 0 ] || exit "$status"

cache="${SPANFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spanfall-web}"
modules="$cache/node-$(sha256sum tests/web/package-lock.json | cut -c1-16)"
if [ ! -f "$modules/.installed" ]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    cp tests/web/package.json tests/web/package-lock.json "$modules/"
    # The lock pins every package and its checksum; no install scripts run.
    if ! (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund > npm.log 2>&1); then
        skip "puppeteer-core cannot be installed from the npm registry (see $modules/npm.log)"
    fi
    touch "$modules/.installed"
fi

./web.sh --build-only
out=build-web/test
rm -rf "$out"
mkdir -p "$out"
python3 scripts/web-serve.py build-web/site --port 0 > "$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2> /dev/null || true' EXIT
for _ in $(seq 50); do
    grep -q "^serving" "$out/server.log" && break
    sleep 0.1
done
url=$(sed -n 's/^serving .* at \(http[^ ]*\)$/\1/p' "$out/server.log")
[ -n "$url" ] || { cat "$out/server.log" >&2; exit 1; }
cp tests/web/play-level-one.mjs "$modules/"
node "$modules/play-level-one.mjs" "$url" "$out"
