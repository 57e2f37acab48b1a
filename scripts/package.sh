#!/usr/bin/env bash
# Builds Orvanta's Windows release from the cross build: a portable zip and an
# NSIS installer, both in build/windows-gui/package/.
#   Orvanta-<version>-windows-x64.zip          orvanta.exe, orvanta-cli.exe, the
#                                               stand-in engine, README.txt, LICENSE.txt
#   Orvanta-<version>-windows-x64-setup.exe    the installer (per-user or per-machine)
# Usage: scripts/package.sh [BUILD_DIR]   (default: build/windows-gui; configured
#        and built here when it is not yet)
# Environment: ORVANTA_JOBS bounds the build.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-${ORVANTA_BUILD_DIR:-$root/build}/windows-gui}"
jobs="${ORVANTA_JOBS:-$(nproc)}"

"$root/scripts/setup.sh"
if [ ! -f "$dir/build.ninja" ]; then
  wx="$(ORVANTA_JOBS="$jobs" "$root/scripts/build-wxmsw.sh")"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" -DORVANTA_GUI=ON -DORVANTA_BENCH=OFF \
    -DORVANTA_TESTS=OFF -DwxWidgets_DIR="$wx/lib/cmake/wxWidgets" >/dev/null
fi
ninja -C "$dir" -j "$jobs" orvanta orvanta-cli orvanta-sim >/dev/null

version="$(sed -nE 's/^project\(Orvanta VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")"
out="$dir/package"
stage="$out/Orvanta-$version"
rm -rf "$out"
mkdir -p "$stage"

# The release carries no debugging information.
for program in app/orvanta.exe cli/orvanta-cli.exe sim/orvanta-sim.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "$dir/$program"
done
# Windows text files: CR LF line ends.
sed 's/$/\r/' "$root/packaging/README.txt" >"$stage/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"

zip_name="Orvanta-$version-windows-x64.zip"
(cd "$out" && zip -q -r -X "$zip_name" "Orvanta-$version")

# The installer's own files beside the program's.
cp "$root/resources/orvanta.ico" "$out/orvanta.ico"
setup_name="Orvanta-$version-windows-x64-setup.exe"
makensis -V2 -NOCD \
  -DVERSION="$version" -DSOURCE_DIR="$stage" -DICON_FILE="$out/orvanta.ico" \
  -DLICENSE_FILE="$stage/LICENSE.txt" -DOUTPUT_FILE="$out/$setup_name" \
  "$root/packaging/orvanta.nsi" >"$out/makensis.log" 2>&1 || { cat "$out/makensis.log" >&2; exit 1; }

echo "$out/$zip_name"
echo "$out/$setup_name"
