#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Orvanta needs.
# Quick when everything is already there: apt is only asked for what is missing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev llvm clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libfast-float-dev libfmt-dev libcli11-dev
  libwxgtk3.2-dev libgtk-3-dev
  xvfb xauth x11-utils imagemagick xdotool
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 fonts-wine
  zlib1g-dev libz-mingw-w64-dev dpkg-dev xz-utils nsis zip unzip
  locales-all
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
