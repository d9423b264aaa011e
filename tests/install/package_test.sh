#!/usr/bin/env bash
# Builds the Debian package of this build folder, unpacks it into a scratch root as dpkg
# would install it, and starts the unpacked game headless with a fresh home: it must find
# its data beside itself, keep its store and logs in the XDG folders, and exit cleanly.
# usage: package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$scratch"/out/spanfall_"$version"_*.deb) || fail "no spanfall_${version}_*.deb was made"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libbullet libsqlite3 libfontconfig1 fonts-wqy-microhei; do
    [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/spanfall usr/share/spanfall/levels/main/level_01.json usr/share/spanfall/beams/wood.json \
    usr/share/spanfall/desktop/spanfall.png usr/share/applications/spanfall.desktop \
    usr/share/icons/hicolor/256x256/apps/spanfall.png; do
    [[ -f $root/$f ]] || fail "the package lacks /$f"
done
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/usr/share/applications/spanfall.desktop" || fail "the desktop entry is not valid"
fi

[[ $("$root/usr/bin/spanfall" --version) == "spanfall $version" ]] || fail "--version does not print $version"

home="$scratch/home"
mkdir -p "$home"
env -u SPANFALL_DATA_DIR -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" \
    "$root/usr/bin/spanfall" --headless --seconds=2 --seed 3 > "$scratch/run.log" 2>&1 ||
    { cat "$scratch/run.log"; fail "the installed game did not run"; }
[[ -f $home/.local/share/spanfall/prefs.db ]] || fail "no store in ~/.local/share/spanfall"
log="$home/.local/state/spanfall/spanfall.log"
[[ -f $log ]] || fail "no log in ~/.local/state/spanfall"
grep -q "shipped data in $root/usr/share/spanfall" "$log" || { cat "$log"; fail "the data was not found beside the binary"; }
echo "package $(basename "$deb") installs and runs"
