#!/usr/bin/env bash
# The Windows installer under Wine (WINEPREFIX), silently: a per-user install
# by default, an upgrade in place over an older version, installs for the
# machine and for the user one after the other (each replaces the other, never
# two entries), the installed program starting, and the uninstaller run as
# "Apps & features" runs it, with and without removing the settings. After
# each step it checks the folders, Start-menu shortcuts and uninstall entries
# (HKCU and HKLM) that must be there and those that must not. The older
# version is made here, from the same script and files, with a lower version
# number. Run inside a Wine session and an X display.
# With ORVANTA_WINE_SHOTS set, also photographs the installer's and the
# uninstaller's pages at 96 and 144 DPI into its folders installer-96/ and
# installer-144/ (scripts/lib/installer-screenshots.sh).
# Usage: scripts/lib/package-test.sh SETUP.exe
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$1"
package="$(dirname "$setup")"
version="$(basename "$setup" | sed -nE 's/^Orvanta-([0-9.]+)-windows-x64-setup\.exe$/\1/p')"
old_version=0.1.0
fail() { echo "package test: $*" >&2; exit 1; }
[ -n "$version" ] || fail "no version in the installer's name $setup"

user="${USER:-$(id -un)}"
profile="$WINEPREFIX/drive_c/users/$user"
user_dir="$profile/AppData/Local/Programs/Orvanta"
machine_dir="$WINEPREFIX/drive_c/Program Files/Orvanta"
user_link="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvanta.lnk"
machine_link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvanta.lnk"
appdata="$profile/AppData/Roaming/Orvanta"
# Where the older version is installed for the user, chosen with /D=.
custom_dir="$WINEPREFIX/drive_c/Games/Orvanta"
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanta'
legacy_key='HKCU\Software\orvanta.example\Orvanta'

# The value of a registry value, empty when it or its key is missing.
reg_value() {  # key, value name
  wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' \
    | sed -nE "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"
}
reg_key_exists() { wine reg query "$1" </dev/null >/dev/null 2>&1; }
windows_path() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# Exactly one install, of the kind and version given, and nothing of the
# other kind.
expect_installed() {  # CurrentUser|AllUsers, version, step, [folder, when not the default]
  local kind="$1" want="$2" step="$3" dir link hive other_dir other_link other_hive
  if [ "$kind" = CurrentUser ]; then
    dir="$user_dir" link="$user_link" hive=HKCU other_dir="$machine_dir" other_link="$machine_link" other_hive=HKLM
  else
    dir="$machine_dir" link="$machine_link" hive=HKLM other_dir="$user_dir" other_link="$user_link" other_hive=HKCU
  fi
  if [ -n "${4:-}" ]; then
    [ ! -e "$dir" ] || fail "$step: the default folder $dir is there too"
    dir="$4"
  fi
  local file
  for file in orvanta.exe orvanta-cli.exe orvanta-sim.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$dir/$file" ] || fail "$step: no $file in $dir"
  done
  [ -f "$link" ] || fail "$step: no Start-menu shortcut $link"
  [ "$(reg_value "$hive\\$entry" DisplayVersion)" = "$want" ] || fail "$step: $hive's entry is not version $want"
  [ "$(reg_value "$hive\\$entry" InstallMode)" = "$kind" ] || fail "$step: $hive's entry is not of kind $kind"
  [ "$(reg_value "$hive\\$entry" InstallLocation)" = "$(windows_path "$dir")" ] \
    || fail "$step: $hive's entry names $(reg_value "$hive\\$entry" InstallLocation), not $dir"
  [ ! -e "$other_dir" ] || fail "$step: $other_dir is there too"
  [ ! -e "$other_link" ] || fail "$step: a second shortcut $other_link"
  ! reg_key_exists "$other_hive\\$entry" || fail "$step: a second entry under $other_hive"
}

expect_nothing_installed() {  # step
  local path
  for path in "$user_dir" "$machine_dir" "$user_link" "$machine_link"; do
    [ ! -e "$path" ] || fail "$1: $path is still there"
  done
  ! reg_key_exists "HKCU\\$entry" || fail "$1: HKCU's entry is still there"
  ! reg_key_exists "HKLM\\$entry" || fail "$1: HKLM's entry is still there"
}

expect_settings_kept() {  # step
  [ -f "$appdata/preferences.ini" ] || fail "$1: the user's settings file is gone"
  [ -f "$appdata/beside-settings.dat" ] || fail "$1: the file beside the settings is gone"
  reg_key_exists "$legacy_key" || fail "$1: the settings key of earlier versions is gone"
}

install() {  # installer, switches..., step
  local exe="$1" step="${*: -1}"
  wine "$exe" "${@:2:$#-2}" </dev/null >/dev/null 2>&1 || fail "$step: the installer failed"
}

# Runs an uninstaller with its switches. Its first copy hands over to a
# temporary copy and ends at once, so this waits for the entry and the
# uninstaller's file to go.
run_uninstaller() {  # Windows path of uninstall.exe, switches, hive of its entry, step
  # shellcheck disable=SC2086  # the switches are words
  wine "$1" $2 </dev/null >/dev/null 2>&1 || fail "$4: the uninstaller failed"
  local waited=0
  while reg_key_exists "$3\\$entry" || [ -e "$(winepath -u "$1" 2>/dev/null)" ]; do
    [ "$waited" -ge 60 ] && fail "$4: after 30 s, $1 or the entry under $3 is still there"
    sleep 0.5; waited=$((waited + 1))
  done
}

# The entry's QuietUninstallString, as "Apps & features" runs it.
quiet_uninstall() {  # hive, step
  local command exe
  command="$(reg_value "$1\\$entry" QuietUninstallString)"
  [ -n "$command" ] || fail "$2: no QuietUninstallString under $1"
  exe="${command#\"}"
  exe="${exe%%\"*}"
  run_uninstaller "$exe" "${command#*\" }" "$1" "$2"
}

# A known start: no install, no settings.
rm -rf "$user_dir" "$machine_dir" "$custom_dir" "$user_link" "$machine_link" "$appdata"
wine reg delete "HKCU\\$entry" /f </dev/null >/dev/null 2>&1
wine reg delete "HKLM\\$entry" /f </dev/null >/dev/null 2>&1
wine reg delete "$legacy_key" /f </dev/null >/dev/null 2>&1

# The manifest asks for no rights: a per-user install raises no UAC prompt.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup" || fail "the installer's manifest asks for rights"

# The older version, from the same script and files.
old_setup="$package/Orvanta-$old_version-older-setup.exe"
makensis -V2 -NOCD -DVERSION="$old_version" -DSOURCE_DIR="$package/Orvanta-$version" \
  -DICON_FILE="$package/orvanta.ico" -DLICENSE_FILE="$package/Orvanta-$version/LICENSE.txt" \
  -DOUTPUT_FILE="$old_setup" "$root/packaging/orvanta.nsi" >"$package/older-makensis.log" 2>&1 \
  || { cat "$package/older-makensis.log" >&2; fail "the older installer could not be made"; }

install "$old_setup" /S '/D=C:\Games\Orvanta' "older version, silent"
expect_installed CurrentUser "$old_version" "older version, silent" "$custom_dir"
mkdir -p "$appdata"
printf '[window]\r\nw=900\r\n' >"$appdata/preferences.ini"
printf 'x' >"$appdata/beside-settings.dat"
wine reg add "$legacy_key" /v w /t REG_DWORD /d 900 /f </dev/null >/dev/null 2>&1

install "$setup" /S "upgrade in place"
expect_installed CurrentUser "$version" "upgrade in place" "$custom_dir"
expect_settings_kept "upgrade in place"

# The installed program starts and keeps running until it is closed.
wine "$custom_dir/orvanta.exe" </dev/null >/dev/null 2>&1 &
program=$!
sleep 8
kill -0 "$program" 2>/dev/null || fail "the installed program did not stay up"
kill "$program" 2>/dev/null; wait "$program" 2>/dev/null

install "$setup" /S /AllUsers "for all users over the per-user install"
expect_installed AllUsers "$version" "for all users over the per-user install"
[ ! -e "$custom_dir" ] || fail "for all users over the per-user install: $custom_dir is still there"
expect_settings_kept "for all users over the per-user install"
# Without a switch the install of the one kind there is upgraded.
install "$old_setup" /S "older version over the per-machine install"
expect_installed AllUsers "$old_version" "older version over the per-machine install"
install "$setup" /S /CurrentUser "per user over the per-machine install"
expect_installed CurrentUser "$version" "per user over the per-machine install"
expect_settings_kept "per user over the per-machine install"

quiet_uninstall HKCU "per-user uninstall"
expect_nothing_installed "per-user uninstall"
expect_settings_kept "per-user uninstall"

install "$setup" /S /AllUsers "for all users"
expect_installed AllUsers "$version" "for all users"
# Started without a kind: it finds its own from the entry naming its folder.
run_uninstaller "$(windows_path "$machine_dir")\\uninstall.exe" "/S /REMOVESETTINGS" HKLM \
  "per-machine uninstall removing the settings"
expect_nothing_installed "per-machine uninstall removing the settings"
# The settings go after the entry, so they get a moment more.
waited=0
while [ -e "$appdata" ] || reg_key_exists "$legacy_key"; do
  [ "$waited" -ge 20 ] && fail "the uninstaller left the settings folder $appdata or the settings key of earlier versions"
  sleep 0.5; waited=$((waited + 1))
done

rm -f "$old_setup"

# The pictures, at 96 and 144 DPI, each in a fresh prefix of its own as a
# player's is (no fonts registered) with a Wine desktop.
if [ -n "${ORVANTA_WINE_SHOTS:-}" ]; then
  for dpi in 96 144; do
    shots_prefix="$(dirname "$WINEPREFIX")/wine-installer-shots-prefix-$dpi"
    (
      . "$root/scripts/lib/wine-prefix.sh"
      rm -rf "$shots_prefix"
      orvanta_wine_player_prefix "$shots_prefix" "$dpi" && orvanta_wine_virtual_desktop 1280x800 \
        && "$root/scripts/lib/in-wine-session.sh" "$root/scripts/lib/installer-screenshots.sh" "$setup" \
          "$ORVANTA_WINE_SHOTS/installer-$dpi"
    ) || fail "no pictures of the installer's pages at $dpi DPI"
  done
fi
echo "package test: per-user by default, upgraded in place, one install of either kind at a time, uninstalled with and without the settings"
