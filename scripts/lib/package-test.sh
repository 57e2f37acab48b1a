#!/usr/bin/env bash
# Installs the Windows installer silently under Wine (WINEPREFIX), starts the
# installed program, then uninstalls it: the program's files and shortcut go,
# the user's settings stay. Run inside a Wine session and an X display.
# Usage: scripts/lib/package-test.sh SETUP.exe
set -uo pipefail
user="${USER:-$(id -un)}"
setup="$1"
fail() { echo "package test: $*" >&2; exit 1; }
dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Orvanta"
appdata="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Orvanta"

wine "$setup" /S /CurrentUser </dev/null >/dev/null 2>&1 || fail "the installer failed"
[ -f "$dir/orvanta.exe" ] || fail "no orvanta.exe in $dir"
[ -f "$dir/uninstall.exe" ] || fail "no uninstaller"
ls "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvanta.lnk" >/dev/null \
  || fail "no Start-menu shortcut"

# The installed program starts and keeps running until it is closed.
wine "$dir/orvanta.exe" </dev/null >/dev/null 2>&1 &
program=$!
sleep 8
kill -0 "$program" 2>/dev/null || fail "the installed program did not stay up"
mkdir -p "$appdata" && printf '[window]\r\nw=900\r\n' >"$appdata/preferences.ini"
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null

wine "$dir/uninstall.exe" /S /CurrentUser </dev/null >/dev/null 2>&1
sleep 5
[ ! -f "$dir/orvanta.exe" ] || fail "orvanta.exe is still installed"
[ -f "$appdata/preferences.ini" ] || fail "the uninstaller removed the user's settings"
echo "package test: installed, started and uninstalled; settings kept"
