# Sourced: lets Debian's emscripten run offline as any user. It finds its node modules in the
# system's nodejs folder and writes to a private copy of its cache (the packaged one is
# read-only and frozen).
cache_root="${SPANFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spanfall-web}"
export NODE_PATH=/usr/share/nodejs
em_version=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '"' || echo unknown)
export EM_CACHE="$cache_root/emcache-$em_version"
if [ ! -f "$EM_CACHE/.copied" ]; then
    rm -rf "$EM_CACHE"
    mkdir -p "$EM_CACHE"
    cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
    touch "$EM_CACHE/.copied"
fi
export EM_FROZEN_CACHE=
