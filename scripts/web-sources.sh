#!/usr/bin/env bash
# Fetches the Debian source packages that the web build compiles for the browser, into
# DIR/<package>-<version>/ (default: the web cache), without touching the machine's apt
# configuration: a private sources list, made from the Debian entries apt already uses, with
# deb-src in place of deb, and private lists and caches. Prints the folder of each package.
# Exits 3 when a source cannot be fetched (no network), so callers can skip instead of fail.
set -euo pipefail

cache="${SPANFALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/spanfall-web}"
dest="$cache/src"
mkdir -p "$dest"
# The packages and the versions the build is keyed by; a version bump fetches anew.
packages=("$@")
if [ ${#packages[@]} -eq 0 ]; then
    packages=(libsdl2 bullet imgui sqlite3 zlib)
fi

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

# Debian's own entries only (signed by Debian's archive key, or one-line entries of a debian
# archive), turned into source entries.
write_sources() {
    local out="$apt_dir/parts/debian-src.sources" f
    : > "$out"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -q debian-archive-keyring "$f" || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$f" >> "$out"
        echo >> "$out"
    done
    local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list)
    for f in "${lists[@]}"; do
        [ -f "$f" ] || continue
        grep -E '^deb .*/debian' "$f" | sed -e 's/^deb /deb-src /' >> "$apt_dir/parts/debian-src.list" || true
    done
}

fresh_lists() {
    find "$apt_dir/lists" -name '*Sources*' -mmin -1440 2>/dev/null | grep -q .
}

if ! fresh_lists; then
    write_sources
    if ! apt-get "${apt_opts[@]}" update -qq > "$apt_dir/update.log" 2>&1 || ! fresh_lists; then
        echo "web-sources: the Debian source lists cannot be fetched (see $apt_dir/update.log)" >&2
        exit 3
    fi
fi

for p in "${packages[@]}"; do
    version=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
    if [ -z "$version" ]; then
        echo "web-sources: no source package $p" >&2
        exit 3
    fi
    folder="$dest/$p-${version//:/_}"
    if [ ! -f "$folder/.fetched" ]; then
        work=$(mktemp -d "$dest/.fetch-XXXXXX")
        if ! (cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only "$p=$version" > fetch.log 2>&1); then
            echo "web-sources: cannot fetch the source of $p $version (see $work/fetch.log)" >&2
            exit 3
        fi
        dsc=$(ls "$work"/*.dsc | head -1)
        rm -rf "$folder"
        dpkg-source --no-check -x "$dsc" "$folder" > "$work/unpack.log" 2>&1
        rm -rf "$work"
        touch "$folder/.fetched"
    fi
    echo "$folder"
done
