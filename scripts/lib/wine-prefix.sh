# Sourced by the scripts that run Orvanta's Windows build under Wine.
#
# orvanta_wine_prefix DIR: makes DIR a Wine prefix once (wineboot) and
# registers Wine's own Tahoma and Marlett (title-bar symbols) in it. Debian's Wine ships the font files
# (fonts-wine) but does not register them, so GDI+ and DirectWrite would find
# no face for the system font ("MS Shell Dlg", which maps to Tahoma).
# Exports WINEPREFIX and the quiet Wine settings.
orvanta_wine_prefix() {
  local prefix="$1"
  export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  mkdir -p "$prefix"
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i </dev/null >"$prefix.wineboot.log" 2>&1 || { cat "$prefix.wineboot.log" >&2; return 1; }
  fi
  if [ ! -f "$prefix/.orvanta-fonts-2" ]; then
    orvanta_wine_register_fonts || return 1
    touch "$prefix/.orvanta-fonts-2"
  fi
}

# orvanta_wine_player_prefix DIR [DPI]: makes DIR a prefix as a player's game
# prefix is: wineboot alone, no fonts registered, and the display's
# resolution (LogPixels) set to DPI when one is given (96 by default).
# Exports WINEPREFIX and the quiet Wine settings.
orvanta_wine_player_prefix() {
  local prefix="$1" dpi="${2:-96}"
  export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  mkdir -p "$prefix"
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i </dev/null >"$prefix.wineboot.log" 2>&1 || { cat "$prefix.wineboot.log" >&2; return 1; }
  fi
  if [ ! -f "$prefix/.orvanta-dpi-$dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 \
      && wineserver -w && rm -f "$prefix"/.orvanta-dpi-* && touch "$prefix/.orvanta-dpi-$dpi"
  fi
}

# Registers Wine's Tahoma files in the prefix of WINEPREFIX (one Wine start).
orvanta_wine_register_fonts() {
  local fonts=/usr/share/wine/fonts reg="$WINEPREFIX/orvanta-fonts.reg"
  [ -f "$fonts/tahoma.ttf" ] || { echo "Wine's fonts are missing (fonts-wine)" >&2; return 1; }
  local windows_fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$windows_fonts"
  cp -f "$fonts/tahoma.ttf" "$fonts/tahomabd.ttf" "$fonts/marlett.ttf" "$windows_fonts/"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]' \
    '"Tahoma (TrueType)"="tahoma.ttf"' '"Tahoma Bold (TrueType)"="tahomabd.ttf"' '"Marlett (TrueType)"="marlett.ttf"' '' >"$reg"
  # Wine maps the host root to drive Z:.
  wine regedit /S "Z:${reg//\//\\}" </dev/null >/dev/null 2>&1
  rm -f "$reg"
}

# orvanta_wine_virtual_desktop WIDTHxHEIGHT: every program of the prefix in
# WINEPREFIX opens in one Wine desktop window of that size, for the tests.
# Without a window manager (as in Xvfb) Wine waits two seconds for one to
# withdraw each closed top-level window; inside a Wine desktop it does not.
orvanta_wine_virtual_desktop() {
  local size="$1" mark="$WINEPREFIX/.orvanta-desktop-$1"
  [ -f "$mark" ] && return 0
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1 \
    && wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f </dev/null >/dev/null 2>&1 \
    && wineserver -w && touch "$mark"
}

# orvanta_wine_session_start / _end: a wineserver kept up for a series of
# Wine programs, with Wine's own services started detached from every pipe
# (they keep the standard handles of the program that started them, so a
# pipe they hold would never close).
orvanta_wine_session_start() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
orvanta_wine_session_end() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}
