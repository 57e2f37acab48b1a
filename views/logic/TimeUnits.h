#pragma once

#include "report/ProfileReport.h"
#include "views/logic/TableRows.h"

#include <optional>
#include <string>
#include <string_view>

// The units the table, the summary and the hover cards show times in.
//
// What the engine's figures are: its profiler reads the processor's
// high-resolution counter around each agent's Update() (movement, the timer
// script when its TICK expires, a few CAOS instructions per tick) and, when
// the report is asked for, turns the summed counts into seconds, then into a
// fraction of the world tick interval in force at that moment: time per update
// = counts / frequency x 1000 / interval in ms / updates. That interval, the
// base tick, is the time the engine allows itself for one world tick at normal
// speed: BUZZ milliseconds, 50 unless a script changed it (20 ticks a
// second). So 1.0 in a report is one whole base tick, and 0.02 is 2 % of the
// tick budget. PACE is measured against the same interval (the mean length of
// the last ten ticks over it), so above 1.00x the world runs slower than
// normal.
//
// The units derived from that:
//   base ticks      the engine's figure as it stands;
//   milliseconds    the figure x the tick length in ms;
//   microseconds    the figure x the tick length in ms x 1000.
// Neither the engine's text nor a saved report records BUZZ, so the tick
// length is the engine's standard 50 ms unless the caller knows better; the
// help strings and the help page say so. Percentages of the tick budget and
// of agent work are ratios and stay as they are in every unit.

namespace Orvanta {

enum class TimeUnit { BaseTicks, Milliseconds, Microseconds };

// The length of one base tick in milliseconds at the engine's standard BUZZ.
inline constexpr double kStandardTickMs = 50.0;

// The unit shown and the tick length it converts with.
struct TimeDisplay {
    TimeUnit unit = TimeUnit::BaseTicks;
    double tickMs = kStandardTickMs;
};

// A time in base ticks in the display's unit; none when the time or the tick
// length is no finite number (a report over no profiled tick divides by zero).
std::optional<double> ConvertTime(double baseTicks, const TimeDisplay& display);

// A time as a table cell shows it: three significant digits ("%.3g"), no unit
// (the column's header carries it); "N/A" when it can't be converted.
std::string TimeCellText(double baseTicks, const TimeDisplay& display);
// A change in time as a cell shows it: TimeCellText's digits with a sign
// ("+0.615", "-12"), "0" for no change; "N/A" when it can't be converted.
std::string TimeChangeCellText(double baseTicks, const TimeDisplay& display);
// The same with the unit, for a sentence or a card line: "0.615 ms",
// "0.0123 base ticks"; "N/A" when it can't be converted.
std::string TimeWithUnitText(double baseTicks, const TimeDisplay& display);

// "ms", "µs" (UTF-8), or "base ticks".
const char* TimeUnitSymbol(TimeUnit unit);

// Which time a table column shows, by its header: the table and its helpers
// name the two time columns this way, whatever their place.
enum class TimeColumn { None, PerUpdate, PerTick };
inline constexpr const char* kTimePerUpdateHeader = "Time per update";
inline constexpr const char* kTimePerTickHeader = "Time per tick";
TimeColumn TimeColumnOf(std::string_view header);
// The headers of the columns beside them that show times too: the change in
// time per tick since a baseline, and the median and spread of the time per
// tick over History's runs.
inline constexpr const char* kChangePerTickHeader = "Change per tick";
inline constexpr const char* kMedianHeader = "Median";
inline constexpr const char* kSpreadHeader = "Spread";
// Whether a column shows times and so follows the unit: the two time columns
// and the three above.
bool IsTimeHeader(std::string_view header);
// A time column's header with its unit ("Time per tick (ms)"); the header
// itself in base ticks and for any column that isn't a time's.
std::string TimeColumnHeader(std::string_view header, TimeUnit unit);

// The cell of a time column for a row in the display's unit, as
// TimeCellText gives it ("N/A" also for a row whose time per update isn't
// shown); none for any other column, whose text the table makes itself.
std::optional<std::string> TimeColumnCellText(std::string_view header, const TableRow& row, const TimeDisplay& display);

// What a time column's header tooltip adds in a unit other than base ticks
// (its own text speaks of base ticks): " Shown in ms: 1.0 base tick is 50 ms
// (View > Units)."; empty in base ticks and for columns that aren't a time's.
std::string TimeColumnTooltipNote(std::string_view header, const TimeDisplay& display);

// Whether a report's times can honestly be shown in a unit, and if not why,
// in a sentence for the menu item's help. Base ticks always can; the others
// need a positive tick length and a report that covers at least one profiled
// tick (the engine divides by the ticks).
struct TimeUnitChoice {
    bool available = true;
    std::string reason;  // empty when available
};
TimeUnitChoice TimeUnitAvailability(TimeUnit unit, const ProfileReport* report, double tickMs = kStandardTickMs);

// The unit the display falls back to when the chosen one isn't available for
// the report on display: base ticks.
TimeUnit ShownTimeUnit(TimeUnit chosen, const ProfileReport* report, double tickMs = kStandardTickMs);

// The View > Units items: label and help string.
struct TimeUnitMenuText {
    const char* label;
    const char* help;
};
TimeUnitMenuText TimeUnitMenu(TimeUnit unit);

// The unit as the settings keep it ("ticks", "ms", "us"), and back; an
// unknown word gives none.
const char* TimeUnitWord(TimeUnit unit);
std::optional<TimeUnit> TimeUnitFromWord(std::string_view word);

// The unit the views show, for the GUI thread: set by View > Units.
const TimeDisplay& CurrentTimeDisplay();
void SetCurrentTimeDisplay(const TimeDisplay& display);

}  // namespace Orvanta
