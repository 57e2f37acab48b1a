/*
 * Converts the engine's base ticks into the unit on display and writes them as cell, change and
 * sentence text. The three text functions go through ConvertTime first, so a time that can't be
 * converted becomes the same "N/A" text in each, and then through shared rounding. Columns are
 * recognised by their header text, which decides whether a header, cell or tooltip follows the
 * unit. A separate check decides whether a unit can be offered for a report, falling back to base
 * ticks. The unit in force is one variable for the whole process, with no locking.
 */
#include "views/logic/TimeUnits.h"

#include "views/logic/NumberText.h"

#include <cmath>

namespace Orvanta {

namespace {

// The finite test also turns away infinity, which would pass the comparison with zero.
bool UsableTickLength(double tickMs)
{
    return std::isfinite(tickMs) && tickMs > 0.0;
}

TimeDisplay currentDisplay;

}  // namespace

std::optional<double> ConvertTime(double baseTicks, const TimeDisplay& display)
{
    if (!std::isfinite(baseTicks)) {
        return std::nullopt;
    }
    switch (display.unit) {
    // Base ticks need no tick length, so they convert even when tickMs is unusable.
    case TimeUnit::BaseTicks:
        return baseTicks;
    case TimeUnit::Milliseconds:
        if (!UsableTickLength(display.tickMs)) {
            return std::nullopt;
        }
        return baseTicks * display.tickMs;
    case TimeUnit::Microseconds:
        if (!UsableTickLength(display.tickMs)) {
            return std::nullopt;
        }
        // With a 50 ms tick, 0.02 base ticks is 0.02 x 50 = 1 ms, or 1000 µs.
        return baseTicks * display.tickMs * 1000.0;
    }
    return std::nullopt;
}

namespace {

// Base ticks as the engine's figures have always been shown; milliseconds and
// microseconds the same, but whole from 100 up, where three significant
// digits would turn to an exponent (50000 µs, not 5e+04).
std::string NumberInUnit(double value, TimeUnit unit)
{
    // The size is tested without its sign, so -250 is written whole like 250. Base ticks keep
    // three significant digits at every size.
    if (unit != TimeUnit::BaseTicks && std::fabs(value) >= 100.0) {
        return FixedText(value, 0);
    }
    return GeneralText(value, 3);
}

}  // namespace

std::string TimeCellText(double baseTicks, const TimeDisplay& display)
{
    const std::optional<double> value = ConvertTime(baseTicks, display);
    return value ? NumberInUnit(*value, display.unit) : std::string(notAvailableText);
}

std::string TimeChangeCellText(double baseTicks, const TimeDisplay& display)
{
    const std::optional<double> value = ConvertTime(baseTicks, display);
    if (!value) {
        return notAvailableText;
    }
    // Tested on the converted value before rounding, so only an exact zero, of either sign, loses
    // its sign; a tiny change still shows one.
    if (*value == 0.0) {
        return "0";
    }
    const std::string digits = NumberInUnit(*value, display.unit);
    // A negative number's digits already carry their minus, so only the plus is added.
    return *value > 0.0 ? "+" + digits : digits;
}

std::string TimeWithUnitText(double baseTicks, const TimeDisplay& display)
{
    const std::optional<double> value = ConvertTime(baseTicks, display);
    if (!value) {
        return notAvailableText;
    }
    if (display.unit == TimeUnit::BaseTicks) {
        // The singular needs exactly 1.0: a value of 1.001 rounds to "1" but still reads "1 base
        // ticks".
        return GeneralText(*value, 3) + (*value == 1.0 ? " base tick" : " base ticks");
    }
    return NumberInUnit(*value, display.unit) + " " + TimeUnitSymbol(display.unit);
}

const char* TimeUnitSymbol(TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Milliseconds:
        return "ms";
    case TimeUnit::Microseconds:
        // C2 B5 is the micro sign in UTF-8, so this text must be handled as UTF-8 and not in a
        // local code page.
        return "\xC2\xB5s";
    case TimeUnit::BaseTicks:
        break;
    }
    return "base ticks";
}

TimeColumn TimeColumnOf(std::string_view header)
{
    if (header == kTimePerUpdateHeader) {
        return TimeColumn::PerUpdate;
    }
    if (header == kTimePerTickHeader) {
        return TimeColumn::PerTick;
    }
    return TimeColumn::None;
}

bool IsTimeHeader(std::string_view header)
{
    // The change, median and spread columns aren't in TimeColumn, so TimeColumnCellText gives none
    // for them although their headers do carry the unit.
    return TimeColumnOf(header) != TimeColumn::None || header == kChangePerTickHeader || header == kMedianHeader ||
           header == kSpreadHeader;
}

std::string TimeColumnHeader(std::string_view header, TimeUnit unit)
{
    std::string text(header);
    if (unit != TimeUnit::BaseTicks && IsTimeHeader(header)) {
        text += " (";
        text += TimeUnitSymbol(unit);
        text += ')';
    }
    return text;
}

std::optional<std::string> TimeColumnCellText(std::string_view header, const TableRow& row, const TimeDisplay& display)
{
    switch (TimeColumnOf(header)) {
    case TimeColumn::PerUpdate: {
        // The time per update is optional for a row, while the time per tick is read directly and
        // becomes "N/A" only if it can't be converted.
        const std::optional<double> time = ShownTimePerUpdate(row);
        return time ? TimeCellText(*time, display) : std::string(notAvailableText);
    }
    case TimeColumn::PerTick:
        return TimeCellText(row.timePerTick, display);
    case TimeColumn::None:
        break;
    }
    return std::nullopt;
}

std::string TimeColumnTooltipNote(std::string_view header, const TimeDisplay& display)
{
    if (display.unit == TimeUnit::BaseTicks || !IsTimeHeader(header)) {
        return {};
    }
    // The example converts 1.0 with the display's own tick length: at 50 ms it reads "50 ms", or
    // "50000 µs" in microseconds.
    return std::string(" Shown in ") + TimeUnitSymbol(display.unit) + ": 1.0 base tick is " +
           TimeWithUnitText(1.0, display) + " (View > Units).";
}

TimeUnitChoice TimeUnitAvailability(TimeUnit unit, const ProfileReport* report, double tickMs)
{
    if (unit == TimeUnit::BaseTicks) {
        return {};
    }
    if (!UsableTickLength(tickMs)) {
        return {false, "Unavailable: the length of a tick isn't known, so the engine's fractions of a tick can't be "
                       "turned into real time."};
    }
    // Without a report, or with one that has no classifiers, the unit stays available: there is no
    // time on display that would fail to convert.
    if (report != nullptr && !report->classifiers.empty() && report->profileTicks <= 0) {
        return {false, "Unavailable for this report: it covers no profiled tick, so it holds no time to convert."};
    }
    return {};
}

TimeUnit ShownTimeUnit(TimeUnit chosen, const ProfileReport* report, double tickMs)
{
    // The chosen unit isn't changed here, so it can be shown again once a report allows it.
    return TimeUnitAvailability(chosen, report, tickMs).available ? chosen : TimeUnit::BaseTicks;
}

TimeUnitMenuText TimeUnitMenu(TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Milliseconds:
        return {"&Milliseconds", "Times in milliseconds (a classifier's time per tick is usually a few ms), taking one "
                                 "tick as the engine's standard 50 ms (BUZZ 50, 20 ticks a "
                                 "second). The report doesn't record a world's own BUZZ."};
    case TimeUnit::Microseconds:
        return {"Micro&seconds", "Times in microseconds (one update usually takes some \xC2\xB5s), taking one tick as "
                                 "the engine's standard 50 ms (BUZZ 50, 20 ticks a "
                                 "second). The report doesn't record a world's own BUZZ."};
    case TimeUnit::BaseTicks:
        break;
    }
    return {"&Engine units (base ticks)",
            "Times as the engine measures them: 1.0 is one whole base tick, the time the engine has for one tick."};
}

// These words are plain ASCII and apart from the symbols on screen. Changing one would make
// settings that hold the old word unreadable to TimeUnitFromWord.
const char* TimeUnitWord(TimeUnit unit)
{
    switch (unit) {
    case TimeUnit::Milliseconds:
        return "ms";
    case TimeUnit::Microseconds:
        return "us";
    case TimeUnit::BaseTicks:
        break;
    }
    return "ticks";
}

std::optional<TimeUnit> TimeUnitFromWord(std::string_view word)
{
    // Matching against TimeUnitWord keeps both directions in step, and the match is exact, so "MS"
    // gives none. A new unit must be added to this list as well.
    for (const TimeUnit unit : {TimeUnit::BaseTicks, TimeUnit::Milliseconds, TimeUnit::Microseconds}) {
        if (word == TimeUnitWord(unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

const TimeDisplay& CurrentTimeDisplay()
{
    // The reference is to the shared variable itself, so a caller that keeps it sees later
    // changes.
    return currentDisplay;
}

void SetCurrentTimeDisplay(const TimeDisplay& display)
{
    currentDisplay = display;
}

}  // namespace Orvanta
