#!/usr/bin/env bash
# Pictures of the installer's and the uninstaller's pages under Wine, for a
# person to look at, at the display resolution (LogPixels) of the prefix:
# every page of a first install for the current user; then an install for all
# users over it, with the install-mode page naming the install there and the
# question before it is removed; and the uninstaller's pages with each
# component's description. Drives the wizards from outside with the keyboard
# and mouse (xdotool) and photographs the display (ImageMagick's import). Run
# inside an X display and a Wine session (WINEPREFIX), with or without a Wine
# desktop; leaves nothing installed. The wizards follow no theme of their own:
# Wine draws them in its one colour scheme.
# Usage: scripts/lib/installer-screenshots.sh SETUP.exe OUT_DIR
set -uo pipefail
setup="$1"
out="$2"
mkdir -p "$out"
fail() { echo "installer screenshots: $*" >&2; exit 1; }
user="${USER:-$(id -un)}"
user_dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Orvanta"
machine_dir="$WINEPREFIX/drive_c/Program Files/Orvanta"

shot() { sleep "${2:-1.5}"; import -window root "$out/$1.png" || fail "no picture $1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.8; }
# The wizard's window, once it is shown.
wizard() {  # title words
  local id waited=0
  until id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" && [ -n "$id" ]; do
    [ "$waited" -ge 300 ] && fail "no window \"$1\""
    sleep 0.1; waited=$((waited + 1))
  done
  echo "$id"
}
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; sleep 0.3; }
# The pointer on the point X,Y of the window as it is laid out at 96 DPI
# (585 x 386, its frame included), in the display's coordinates: the layout
# grows with the prefix's resolution (LogPixels), its frame not quite, so the
# point is scaled by the window's size; and xdotool's window coordinates are
# off by the parent's place inside a Wine desktop.
point_at() {  # window x y
  local info left top width height
  info="$(xwininfo -id "$1")"
  left="$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")"
  top="$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")"
  width="$(awk '/Width:/ { print $NF }' <<<"$info")"
  height="$(awk '/Height:/ { print $NF }' <<<"$info")"
  xdotool mousemove "$((left + $2 * width / 585))" "$((top + $3 * height / 386))"
}

run_wizard() {  # installer, switches...
  wine "$@" </dev/null >/dev/null 2>&1 &
  wizard_pid=$!
}
wait_wizard() {
  local waited=0
  while kill -0 "$wizard_pid" 2>/dev/null; do
    [ "$waited" -ge 300 ] && fail "the wizard did not end"
    sleep 0.1; waited=$((waited + 1))
  done
}

# A first install, for the current user, through every page.
run_wizard "$setup"
window="$(wizard "Orvanta")" || exit 1
focus "$window"
shot 01-license
key Return            # I Agree
shot 02-install-mode
key alt+a             # for anyone: the shield on Next
shot 03-install-mode-all-users
key alt+m
key Return
shot 04-directory
key Return            # Install
shot 05-finish 4
key space             # don't run the program
key Return
wait_wizard
[ -f "$user_dir/orvanta.exe" ] || fail "the interactive install put nothing in $user_dir"

# Again: the install there is named; with the other kind chosen, the question
# before it is removed; "No" stays on the page, "Yes" replaces it.
run_wizard "$setup"
window="$(wizard "Orvanta")" || exit 1
focus "$window"
key Return
shot 06-install-mode-upgrade
key alt+a
shot 07-install-mode-other-kind-there
key Return
shot 08-remove-other-question
key alt+n
key Return
key alt+y
shot 09-directory-all-users
key Return
shot 10-finish-all-users 4
key space
key Return
wait_wizard
[ -f "$machine_dir/orvanta.exe" ] || fail "the interactive install for all users put nothing in $machine_dir"
[ ! -e "$user_dir" ] || fail "the interactive install for all users left $user_dir"

# The uninstaller's components, each one's description under the pointer.
run_wizard "$machine_dir/uninstall.exe"
window="$(wizard "Orvanta")" || exit 1
focus "$window"
shot 11-uninstall-confirm
key Return
shot 12-uninstall-components
# The pointer on each of the tree's items, as the components page lays them
# out, coming from outside the tree.
point_at "$window" 60 150
point_at "$window" 248 169
shot 13-uninstall-program-description
point_at "$window" 248 185
shot 14-uninstall-settings-description
key Return            # Uninstall
shot 15-uninstall-done 3
key Return
wait_wizard
waited=0
while [ -e "$machine_dir" ]; do
  [ "$waited" -ge 60 ] && fail "the uninstaller left $machine_dir"
  sleep 0.5; waited=$((waited + 1))
done
