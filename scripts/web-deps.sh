#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, Dear ImGui with its SDL and
# OpenGL ES 3 backends, SQLite, zlib, stb) from Debian's source packages with emscripten,
# once each: every library is cached in $XDG_CACHE_HOME/spanfall-web/built/ under its source
# version, emscripten's version and the recipe's number, and the folder printed at the end
# (include/ and lib/) gathers them. Exits 3 when the sources cannot be had (no network and
# nothing cached).
set -euo pipefail
cd "$(dirname "$0")/.."

# Bump when a recipe below changes, so that the cached libraries are built anew.
RECIPE=1

if ! command -v emcc > /dev/null; then
    echo "web-deps: emcc not installed (Debian package emscripten)" >&2
    exit 3
fi
sources=$(scripts/web-sources.sh libsdl2 bullet imgui sqlite3 zlib) || exit 3
. scripts/web-env.sh
src_of() { grep "/$1-" <<< "$sources"; }
jobs=$(nproc)
cflags=(-O2)

build_sdl2() { # src out
    emcmake cmake -S "$1" -B "$2/build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF -DSDL_THREADS=OFF -DCMAKE_INSTALL_PREFIX="$2/install"
    cmake --build "$2/build" -j"$jobs"
    cmake --install "$2/build"
    cp -r "$2/install/include/SDL2" "$2/include/"
    cp "$2/install/lib/libSDL2.a" "$2/lib/"
    rm -rf "$2/build" "$2/install"
}

build_bullet() { # The three libraries the game uses, each from its one-file amalgamation.
    local src="$1/src" part
    for part in LinearMath BulletCollision BulletDynamics; do
        em++ "${cflags[@]}" -ffp-contract=off -I"$src" -c "$src/bt${part}All.cpp" -o "$2/bt$part.o"
        emar rcs "$2/lib/lib$part.a" "$2/bt$part.o"
    done
    mkdir -p "$2/include/bullet"
    (cd "$src" && find . -name "*.h" | tar -cf - -T -) | tar -C "$2/include/bullet" -xf -
    rm -f "$2"/*.o
}

build_imgui() { # With the SDL and OpenGL ES 3 (WebGL 2) backends; needs SDL's headers.
    local f
    mkdir -p "$2/include/imgui/backends"
    for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
        em++ "${cflags[@]}" -DIMGUI_IMPL_OPENGL_ES3 -I"$1" -I"$sdl_dir/include/SDL2" -c "$1/$f.cpp" \
            -o "$2/$(basename "$f").o"
    done
    emar rcs "$2/lib/libimgui.a" "$2"/*.o
    cp "$1"/*.h "$2/include/imgui/"
    cp "$1"/backends/imgui_impl_sdl.h "$1"/backends/imgui_impl_opengl3*.h "$2/include/imgui/backends/"
    rm -f "$2"/*.o
}

build_sqlite3() { # The amalgamation, single-threaded, without extensions; exclusive locking
    # keeps the write-ahead log's index in memory (the browser's files have no shared memory).
    mkdir -p "$2/build"
    (cd "$2/build" && "$1/configure" --disable-tcl > /dev/null && make sqlite3.c > /dev/null)
    emcc "${cflags[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
        -c "$2/build/sqlite3.c" -o "$2/sqlite3.o"
    emar rcs "$2/lib/libsqlite3.a" "$2/sqlite3.o"
    cp "$2/build/sqlite3.h" "$2/include/"
    rm -rf "$2/build" "$2"/*.o
}

build_zlib() { # For the PNG screen capture.
    local f
    for f in adler32 compress crc32 deflate inffast inflate inftrees trees zutil; do
        emcc "${cflags[@]}" -c "$1/$f.c" -o "$2/$f.o"
    done
    emar rcs "$2/lib/libz.a" "$2"/*.o
    cp "$1/zlib.h" "$1/zconf.h" "$2/include/"
    rm -f "$2"/*.o
}

build_stb() { # Header-only: the machine's libstb-dev headers, and the parts the game calls.
    cp -r /usr/include/stb "$2/include/"
    printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n' > "$2/stb.c"
    emcc "${cflags[@]}" -I"$2/include" -c "$2/stb.c" -o "$2/stb.o"
    emar rcs "$2/lib/libstb.a" "$2/stb.o"
    rm -f "$2/stb.c" "$2/stb.o"
}

build_nlohmann() { # Header-only, from the machine's nlohmann-json3-dev.
    cp -r /usr/include/nlohmann "$2/include/"
}

# Builds one library unless its cached copy is there; prints its folder.
built() { # name src-or-version
    local name=$1 what=$2 dir
    dir="$cache_root/built/$name-$(basename "$what")-em$em_version-r$RECIPE"
    if [ ! -f "$dir/.built" ]; then
        echo "web-deps: building $name for the browser (once; log in $cache_root/$name.log)" >&2
        rm -rf "$dir"
        mkdir -p "$dir/include" "$dir/lib"
        if ! "build_$name" "$what" "$dir" > "$cache_root/$name.log" 2>&1; then
            echo "web-deps: building $name failed; the end of $cache_root/$name.log:" >&2
            tail -20 "$cache_root/$name.log" >&2
            exit 1
        fi
        touch "$dir/.built"
    fi
    echo "$dir"
}

host_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null | tr ':' '_'; }

sdl_dir=$(built sdl2 "$(src_of libsdl2)")
dirs=("$sdl_dir"
    "$(built bullet "$(src_of bullet)")"
    "$(built imgui "$(src_of imgui)")"
    "$(built sqlite3 "$(src_of sqlite3)")"
    "$(built zlib "$(src_of zlib)")"
    "$(built stb "stb-$(host_version libstb-dev)")"
    "$(built nlohmann "nlohmann-$(host_version nlohmann-json3-dev)")")

# One folder for the build to point at, of links into the cached libraries.
key=$(printf '%s\n' "${dirs[@]}" | sha256sum | cut -c1-16)
prefix="$cache_root/deps-$key"
if [ ! -f "$prefix/.built" ]; then
    rm -rf "$prefix"
    mkdir -p "$prefix/include" "$prefix/lib"
    for d in "${dirs[@]}"; do
        for entry in "$d"/include/* "$d"/lib/*; do
            ln -s "$entry" "$prefix/$(basename "$(dirname "$entry")")/$(basename "$entry")"
        done
    done
    touch "$prefix/.built"
fi
echo "$prefix"
