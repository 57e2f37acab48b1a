#!/usr/bin/env bash
# Builds a static wxWidgets for Windows (wxMSW) from Debian's own source package
# with the project's mingw-w64 toolchain, and prints the folder it is installed
# in (the one that holds lib/cmake/wxWidgets). The result is kept in the user's
# cache folder, keyed by the source version and the build options, and reused
# when present, so another checkout on the same machine does not rebuild it.
#
# The source comes through a private deb-src entry made from this machine's own
# apt sources (same archives, suites and keys), read into a private apt state:
# the system's apt set-up stays untouched. apt checks the source files against
# the archive's signed index before dpkg-source unpacks them.
#
# Usage: scripts/build-wxmsw.sh            (prints the install folder)
# Environment: ORVANTA_JOBS (default: the number of processors) bounds the build.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${ORVANTA_JOBS:-$(nproc)}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/orvanta"
package=wxwidgets3.2

# The same source version as the GTK build of the toolkit installed here, so
# that both platforms build against one wxWidgets.
version="$(dpkg-query -W -f='${source:Version}' libwxgtk3.2-dev 2>/dev/null || true)"
if [ -z "$version" ]; then
  echo "build-wxmsw: libwxgtk3.2-dev is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

# The DFSG source has no bundled PNG, JPEG, TIFF or expat, so those stay off,
# with everything that needs them; zlib is Debian's libz-mingw-w64-dev. HTML
# stays on: the built-in help controller needs it.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DwxBUILD_SHARED=OFF
  -DwxBUILD_SAMPLES=OFF -DwxBUILD_TESTS=OFF -DwxBUILD_DEMOS=OFF
  -DwxUSE_ZLIB=sys -DwxUSE_REGEX=builtin
  -DwxUSE_LIBPNG=OFF -DwxUSE_LIBJPEG=OFF -DwxUSE_LIBTIFF=OFF -DwxUSE_LIBWEBP=OFF
  -DwxUSE_EXPAT=OFF -DwxUSE_XML=OFF -DwxUSE_XRC=OFF
  -DwxUSE_ARTPROVIDER_TANGO=OFF -DwxUSE_SVG=OFF -DwxUSE_NANOSVG=OFF
  -DwxUSE_RICHTEXT=OFF -DwxUSE_PROPGRID=OFF -DwxUSE_RIBBON=OFF -DwxUSE_AUI=OFF
  -DwxUSE_WEBVIEW=OFF -DwxUSE_STC=OFF -DwxUSE_OPENGL=OFF -DwxUSE_MEDIACTRL=OFF
  -DwxUSE_HTML=ON
)
toolchain="$root/cmake/MingwToolchain.cmake"
hash="$( { printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)"
prefix="$cache/wxmsw-$version-$hash"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time per cache folder; a second caller waits and then reuses it.
exec 9>"$cache/wxmsw.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/wxmsw-work-$version-$hash"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/apt/cache/archives/partial" "$work/src"

# deb-src twins of the machine's own deb entries, in both apt formats.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
done
: >"$work/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$work/apt/sources.list"
done

apt_options=(
  -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::Etc::SourceList=$work/apt/sources.list"
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o "Debug::NoLocking=1"
)
echo "build-wxmsw: fetching $package $version" >&2
apt-get "${apt_options[@]}" -qq update >"$work/apt-update.log" 2>&1 \
  || { cat "$work/apt-update.log" >&2; exit 1; }
(cd "$work/src" && apt-get "${apt_options[@]}" -q source "$package=$version") >"$work/apt-source.log" 2>&1 \
  || { cat "$work/apt-source.log" >&2; exit 1; }
src="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'wxwidgets*' | head -n 1)"
[ -n "$src" ] || { echo "build-wxmsw: no unpacked source in $work/src" >&2; exit 1; }

echo "build-wxmsw: building wxMSW $version ($jobs jobs); log: $work/build.log" >&2
{
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
    && ninja -C "$work/build" -j "$jobs" \
    && cmake --install "$work/build"
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
