#!/usr/bin/env bash
# Builds every configuration of Orvanta and runs every test:
#   main     g++, warnings as errors: unit, end-to-end and GUI tests (under Xvfb)
#   asan     clang, address + undefined sanitizers: core and end-to-end tests,
#            then every fuzz target for a bounded time
#   tsan     clang, thread sanitizer: core and end-to-end tests
#   windows  mingw-w64 cross build of the core, the stand-in engine and their
#            tests, run under Wine against real Win32 named objects
#   windows-gui  the Windows GUI (orvanta.exe, warnings as errors) against a
#            static wxMSW (scripts/build-wxmsw.sh, cached in the user's cache
#            folder), its GUI tests under Wine inside Xvfb (in the tests' prefix
#            and again in one without registered fonts, as players' are), and the release
#            packages (scripts/package.sh) installed and removed under Wine
#   format   every C++ source follows the house style (.clang-format), and every
#            include points down the layers of ARCHITECTURE.md (check-layers.py)
# Usage: scripts/test.sh [format|main|asan|tsan|windows|windows-gui ...]   (default: all)
# Environment: ORVANTA_FUZZ_SECONDS (default 45) bounds each fuzz run;
# ORVANTA_JOBS (default: the number of processors) bounds parallel build and
# test jobs, for machines shared with other work. ORVANTA_WINE_SHOTS names a
# folder for pictures of the Windows build under Wine (windows-gui).
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVANTA_BUILD_DIR:-$root/build}"
jobs="${ORVANTA_JOBS:-$(nproc)}"
fuzz_seconds="${ORVANTA_FUZZ_SECONDS:-45}"
configs=("$@")
[ ${#configs[@]} -eq 0 ] && configs=(format main asan tsan windows windows-gui)

"$root/scripts/setup.sh" || { echo "set-up failed" >&2; exit 1; }

failures=()
passed=0

step() { printf '\n=== %s ===\n' "$*"; }

configure_and_build() {  # dir, cmake args..., [ninja targets...]
  local dir="$1"; shift
  local args=() targets=()
  for arg in "$@"; do
    case "$arg" in -*) args+=("$arg") ;; *) targets+=("$arg") ;; esac
  done
  cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log"; return 1; }
  ninja -C "$dir" -j "$jobs" "${targets[@]}"
}

tests_passed=0
tests_failed=0

# Runs CTest in a build folder and adds its counts to the totals. A caller may
# set the array `display` to a command that CTest runs inside (run_ctest_xvfb).
display=()
run_ctest() {  # name, dir, ctest args...
  local name="$1" dir="$2"; shift 2
  local log="$build/${name// /-}.ctest.log" rc
  "${display[@]}" ctest --test-dir "$dir" --output-on-failure --timeout 300 -j "$jobs" "$@" </dev/null 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  count_ctest "$log"
  if [ "$rc" -eq 0 ]; then passed=$((passed + 1)); else failures+=("$name"); fi
}

# The same, inside a virtual X display, for tests that open windows.
run_ctest_xvfb() {  # name, dir, ctest args...
  local display=(xvfb-run -a -s "-screen 0 1600x1000x24")
  run_ctest "$@"
}

count_ctest() {  # log
  local line total failed
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)"
  [ -n "$line" ] || return 0
  total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
  failed="$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")"
  tests_passed=$((tests_passed + total - failed))
  tests_failed=$((tests_failed + failed))
}

run_main() {
  step "main build (g++)"
  mkdir -p "$build"
  configure_and_build "$build/main" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_WERROR=ON \
    || { failures+=("main build"); return; }
  step "main: core and end-to-end tests"
  run_ctest "main core+e2e" "$build/main" -L 'core|e2e'
  run_gui_tests
}

run_gui_tests() {
  step "main: GUI tests under Xvfb"
  if ! (cd "$build/main" && ctest -N -L gui | grep -q 'Total Tests: [1-9]'); then
    echo "no GUI tests"
    return
  fi
  run_ctest_xvfb "main gui" "$build/main" -L gui
}

run_asan() {
  step "address+undefined sanitizer build (clang) with fuzz targets"
  mkdir -p "$build"
  configure_and_build "$build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DORVANTA_SANITIZE=address,undefined -DORVANTA_GUI=OFF -DORVANTA_BENCH=OFF -DORVANTA_FUZZ=ON \
    || { failures+=("asan build"); return; }
  step "asan: core and end-to-end tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_ctest "asan core+e2e" "$build/asan" -L 'core|e2e'
  step "fuzz targets, ${fuzz_seconds} s each"
  local fuzzer pids=() names=()
  for fuzzer in $(find "$build/asan/fuzz" -maxdepth 3 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort); do
    local name corpus
    name="$(basename "$fuzzer")"
    corpus="$build/asan/fuzz-corpus/$name"
    mkdir -p "$corpus"
    # A target's source folder may hold seed inputs (corpus/) and a dictionary
    # (*.dict), or fuzz/seeds/<target>/; new inputs go to the build's own corpus
    # folder only, and a failing input to the build folder (never the source tree).
    local area flags=() seeds=()
    area="$root/fuzz/$(basename "$(dirname "$fuzzer")")"
    [ -d "$area/corpus" ] && seeds+=("$area/corpus")
    [ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
    for dict in "$area"/*.dict; do [ -f "$dict" ] && flags+=("-dict=$dict"); done
    ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$build/asan/$name-" "${flags[@]}" "$corpus" "${seeds[@]}" >"$build/asan/$name.log" 2>&1 &
    pids+=($!); names+=("$name")
  done
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz ${names[$i]}: no failure in ${fuzz_seconds} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/asan/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
      passed=$((passed + 1)); tests_passed=$((tests_passed + 1))
    else
      echo "fuzz ${names[$i]} FAILED:"; tail -n 60 "$build/asan/${names[$i]}.log"
      failures+=("fuzz ${names[$i]}"); tests_failed=$((tests_failed + 1))
    fi
  done
}

run_tsan() {
  step "thread sanitizer build (clang)"
  mkdir -p "$build"
  configure_and_build "$build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DORVANTA_SANITIZE=thread -DORVANTA_GUI=OFF -DORVANTA_BENCH=OFF \
    || { failures+=("tsan build"); return; }
  step "tsan: core and end-to-end tests"
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    run_ctest "tsan core+e2e" "$build/tsan" -L 'core|e2e'

  # The main frame's capture, kill and watch tests: the worker threads and the
  # GUI thread under the thread sanitizer. The suppressions silence only the
  # uninstrumented GTK, GLib and X11 libraries underneath the toolkit.
  step "thread sanitizer GUI build (clang): capture and kill in the main frame"
  configure_and_build "$build/tsan-gui" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DORVANTA_SANITIZE=thread -DORVANTA_GUI=ON -DORVANTA_BENCH=OFF ui_capture_gui_tests \
    || { failures+=("tsan gui build"); return; }
  TSAN_OPTIONS="suppressions=$root/tests/ui/tsan-gui.supp:halt_on_error=1:second_deadlock_stack=1" \
    run_ctest_xvfb "tsan gui" "$build/tsan-gui" -R '^(Frame(Capture|Kill)|WatchFrame)\.'
}

run_windows() {
  step "Windows build (mingw-w64), tests under Wine"
  mkdir -p "$build"
  configure_and_build "$build/windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" -DORVANTA_GUI=OFF -DORVANTA_BENCH=OFF \
    || { failures+=("windows build"); return; }
  export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i </dev/null >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; failures+=("wine prefix"); return; }
  fi
  # Start the server and Wine's own services detached from every pipe: they
  # keep the standard handles of the program that started them, and a test
  # whose output pipe stays open never ends.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  run_ctest "windows core+e2e" "$build/windows" -L 'core|e2e'
  # The native build looking for the stand-in's Windows build under Wine (when
  # the main build is there).
  if [ -f "$build/main/CTestTestfile.cmake" ]; then
    ninja -C "$build/main" -j "$jobs" wine_hint_cli_tests orvanta-cli >/dev/null \
      && ORVANTA_WINDOWS_SIM="$build/windows/sim/orvanta-sim.exe" run_ctest "windows wine hint" "$build/main" -L wine
  fi
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

run_windows_gui() {
  step "Windows GUI build (mingw-w64, static wxMSW), GUI tests under Wine in Xvfb"
  mkdir -p "$build"
  local wx
  wx="$(ORVANTA_JOBS="$jobs" "$root/scripts/build-wxmsw.sh")" || { failures+=("wxMSW build"); return; }
  configure_and_build "$build/windows-gui" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" -DORVANTA_GUI=ON -DORVANTA_BENCH=OFF \
    -DORVANTA_WERROR=ON -DwxWidgets_DIR="$wx/lib/cmake/wxWidgets" \
    || { failures+=("windows-gui build"); return; }
  . "$root/scripts/lib/wine-prefix.sh"
  # The tests' own prefix (not the one scripts/run.sh --wine opens), with a
  # Wine desktop for all their windows.
  orvanta_wine_prefix "$build/windows-gui/wine-test-prefix" && orvanta_wine_virtual_desktop 1600x1000 \
    || { failures+=("wine prefix (gui)"); return; }
  # One Wine server and desktop for the whole run, inside the virtual display.
  local display=(xvfb-run -a -s "-screen 0 1600x1000x24" "$root/scripts/lib/in-wine-session.sh")
  # Render and input cases known to differ under Wine (README, "Windows GUI
  # tests under Wine").
  GTEST_FILTER="-ViewTheme.ChartPagesMadeWhileDarkPaintDarkFromTheStart:TableViewTest.RealKeysAndClicksFilterSortAndKeepTheSelection" \
    run_ctest "windows-gui gui" "$build/windows-gui" -L gui -j 1
  if [ -n "${ORVANTA_WINE_SHOTS:-}" ]; then
    step "windows-gui: pictures of the program under Wine in $ORVANTA_WINE_SHOTS"
    "${display[@]}" "$root/scripts/lib/wine-screenshots.sh" "$build/windows-gui" "$ORVANTA_WINE_SHOTS" \
      || failures+=("windows-gui screenshots")
  fi
  # Again in a prefix as a player's game prefix is (no fonts registered), where
  # the system face draws nothing for the graphics renderers; its pictures at
  # 96 and 144 DPI.
  step "windows-gui: GUI tests under Wine in a prefix without registered fonts"
  local tests_prefix="$WINEPREFIX"
  local player="$build/windows-gui/wine-player-prefix"
  if orvanta_wine_player_prefix "$player" 96 && orvanta_wine_virtual_desktop 1600x1000; then
    # Also left out there: the History legend's swatch test looks at a fixed
    # point, and the treemap's counts the lines of ink in a tile's corner,
    # both of which the taller face found in such a prefix moves.
    GTEST_FILTER="-ViewTheme.ChartPagesMadeWhileDarkPaintDarkFromTheStart:TableViewTest.RealKeysAndClicksFilterSortAndKeepTheSelection:HistoryPanelTest.LinesCarryTheirClassifiersColoursAndTheShownRunIsMarked:TreemapPanelTest.EachRectangleHasItsClassifiersColourOfEveryPage" \
      run_ctest "windows-gui gui (player's prefix)" "$build/windows-gui" -L gui -j 1
    if [ -n "${ORVANTA_WINE_SHOTS:-}" ]; then
      local dpi
      for dpi in 96 144; do
        step "windows-gui: pictures in a player's prefix at $dpi DPI in $ORVANTA_WINE_SHOTS/player-$dpi"
        orvanta_wine_player_prefix "$player" "$dpi" \
          && "${display[@]}" "$root/scripts/lib/wine-screenshots.sh" "$build/windows-gui" "$ORVANTA_WINE_SHOTS/player-$dpi" \
          || failures+=("windows-gui screenshots ($dpi DPI, player's prefix)")
      done
      orvanta_wine_player_prefix "$player" 96
    fi
  else
    failures+=("wine prefix (player's)")
  fi
  export WINEPREFIX="$tests_prefix"
  step "windows-gui: release packages, installed and removed under Wine"
  local setup
  if setup="$("$root/scripts/package.sh" "$build/windows-gui" | tail -n 1)" \
    && xvfb-run -a -s "-screen 0 1280x800x24" "$root/scripts/lib/in-wine-session.sh" \
      "$root/scripts/lib/package-test.sh" "$setup"; then
    passed=$((passed + 1)); tests_passed=$((tests_passed + 1))
  else
    failures+=("windows-gui package"); tests_failed=$((tests_failed + 1))
  fi
}

run_format() {
  step "format check (clang-format)"
  if "$root/scripts/format.sh" --check; then
    passed=$((passed + 1))
  else
    failures+=("format")
  fi
  step "layer check (ARCHITECTURE.md)"
  if python3 "$root/scripts/check-layers.py" "$root"; then
    passed=$((passed + 1))
  else
    failures+=("layers")
  fi
}

for config in "${configs[@]}"; do
  case "$config" in
    format) run_format ;;
    main) run_main ;;
    asan) run_asan ;;
    tsan) run_tsan ;;
    windows) run_windows ;;
    windows-gui) run_windows_gui ;;
    *) echo "unknown configuration: $config" >&2; exit 2 ;;
  esac
done

echo
if [ ${#failures[@]} -eq 0 ]; then
  echo "All ${passed} test suites passed."
  echo "tests: ${tests_passed} passed, ${tests_failed} failed"
  exit 0
fi
echo "Failed: ${failures[*]}"
echo "tests: ${tests_passed} passed, ${tests_failed} failed"
exit 1
