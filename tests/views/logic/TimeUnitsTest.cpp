/*
 * Checks how times, which reports hold as fractions of a tick, are shown in base ticks,
 * milliseconds or microseconds. A TimeDisplay pairs the chosen unit with the tick length in ms,
 * and cell texts, headers and tooltip notes all follow from it. Further tests cover when a real
 * time unit can be offered for a report, what is shown when it can't, and how a unit's settings
 * word is read back.
 */
#include "views/logic/TimeUnits.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Orvanta {

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

TEST(TimeUnits, ConvertsTheEnginesFractionOfATickWithTheTickLength)
{
    struct Case {
        double baseTicks;
        TimeUnit unit;
        double tickMs;
        const char* cell;
        const char* withUnit;
    };
    // In ms a value is base ticks x tick length, and in µs 1000 times that: 0.0123 x 50 is 0.615
    // ms or 615 µs. The unit's name is singular for exactly 1 base tick, and N/A takes no unit.
    // The \xC2\xB5 escapes are the UTF-8 bytes of the micro sign; the "s" after them is no hex
    // digit, so it ends the escape.
    const Case cases[] = {
        {0.0123, TimeUnit::BaseTicks, 50.0, "0.0123", "0.0123 base ticks"},
        {0.0123, TimeUnit::Milliseconds, 50.0, "0.615", "0.615 ms"},
        {0.0123, TimeUnit::Microseconds, 50.0, "615", "615 \xC2\xB5s"},
        {1.0, TimeUnit::BaseTicks, 50.0, "1", "1 base tick"},
        {1.0, TimeUnit::Milliseconds, 50.0, "50", "50 ms"},
        // Whole from 100 up rather than an exponent; base ticks keep the engine's look.
        {1.5, TimeUnit::Microseconds, 50.0, "75000", "75000 \xC2\xB5s"},
        {2500.0, TimeUnit::BaseTicks, 50.0, "2.5e+03", "2.5e+03 base ticks"},
        // A world whose BUZZ is 100 ms: the same fraction is twice the time.
        {0.0123, TimeUnit::Milliseconds, 100.0, "1.23", "1.23 ms"},
        {2.5e-7, TimeUnit::Microseconds, 50.0, "0.0125", "0.0125 \xC2\xB5s"},
        {0.0, TimeUnit::Microseconds, 50.0, "0", "0 \xC2\xB5s"},
        // What the engine prints for a report over no tick or a kind that never updated.
        {nan, TimeUnit::Milliseconds, 50.0, "N/A", "N/A"},
        {infinity, TimeUnit::BaseTicks, 50.0, "N/A", "N/A"},
        // No usable tick length: nothing to convert with, but base ticks need none.
        {0.0123, TimeUnit::Milliseconds, 0.0, "N/A", "N/A"},
        {0.0123, TimeUnit::Microseconds, -50.0, "N/A", "N/A"},
        {0.0123, TimeUnit::Milliseconds, nan, "N/A", "N/A"},
        {0.0123, TimeUnit::BaseTicks, 0.0, "0.0123", "0.0123 base ticks"},
    };
    for (const Case& c : cases) {
        const TimeDisplay display{c.unit, c.tickMs};
        // Names the failing case in the output. std::to_string prints six decimals, so the 2.5e-7
        // case appears as 0.000000.
        SCOPED_TRACE(std::to_string(c.baseTicks) + " " + TimeUnitWord(c.unit) + " " + std::to_string(c.tickMs));
        EXPECT_EQ(TimeCellText(c.baseTicks, display), c.cell);
        EXPECT_EQ(TimeWithUnitText(c.baseTicks, display), c.withUnit);
    }
}

TEST(TimeUnits, OnlyTheTimeColumnsCarryTheUnitInTheirHeader)
{
    EXPECT_EQ(TimeColumnHeader("Time per tick", TimeUnit::Milliseconds), "Time per tick (ms)");
    EXPECT_EQ(TimeColumnHeader("Time per update", TimeUnit::Microseconds), "Time per update (\xC2\xB5s)");
    // Base ticks are the reports' own unit, so the header stays bare.
    EXPECT_EQ(TimeColumnHeader("Time per update", TimeUnit::BaseTicks), "Time per update");
    EXPECT_EQ(TimeColumnHeader("% of tick budget", TimeUnit::Milliseconds), "% of tick budget");
    EXPECT_EQ(TimeColumnHeader("Updates per tick", TimeUnit::Microseconds), "Updates per tick");
    // The columns beside the table's own that show times too.
    EXPECT_EQ(TimeColumnHeader("Change per tick", TimeUnit::Milliseconds), "Change per tick (ms)");
    EXPECT_EQ(TimeColumnHeader("Median", TimeUnit::Microseconds), "Median (\xC2\xB5s)");
    EXPECT_EQ(TimeColumnHeader("Spread", TimeUnit::Milliseconds), "Spread (ms)");
    EXPECT_EQ(TimeColumnHeader("Change %", TimeUnit::Milliseconds), "Change %");
    EXPECT_EQ(TimeColumnHeader("Growth/h", TimeUnit::Milliseconds), "Growth/h");
    // The note starts with a space so that it can follow the tooltip's own sentence directly.
    EXPECT_EQ(TimeColumnTooltipNote("Median", {TimeUnit::Milliseconds, 50.0}),
              " Shown in ms: 1.0 base tick is 50 ms (View > Units).");

    // The tooltips speak of base ticks: in another unit they say what one is.
    EXPECT_EQ(TimeColumnTooltipNote("Time per tick", {TimeUnit::Microseconds, 50.0}),
              " Shown in \xC2\xB5s: 1.0 base tick is 50000 \xC2\xB5s (View > Units).");
    EXPECT_EQ(TimeColumnTooltipNote("Time per tick", {TimeUnit::BaseTicks, 50.0}), "");
    // A column that holds no time gets no note, whatever the unit.
    EXPECT_EQ(TimeColumnTooltipNote("Total updates", {TimeUnit::Milliseconds, 50.0}), "");
}

TEST(TimeUnits, TheTableConvertsItsTwoTimeColumnsAndNoOther)
{
    TableRow row;
    row.totalUpdates = 40;
    row.timePerUpdate = 0.0005;
    row.timePerTick = 0.02;
    row.tickBudgetPercent = 2.0;
    const TimeDisplay ms{TimeUnit::Milliseconds, 50.0};
    EXPECT_EQ(TimeColumnCellText("Time per update", row, ms), "0.025");
    EXPECT_EQ(TimeColumnCellText("Time per tick", row, ms), "1");
    // No value means that the column isn't converted here, which is different from the text "N/A"
    // for a time that can't be given. Change per tick takes the unit in its header, yet its cell
    // has no value here.
    EXPECT_FALSE(TimeColumnCellText("% of tick budget", row, ms).has_value());
    EXPECT_FALSE(TimeColumnCellText("Change per tick", row, ms).has_value());
    // A kind that never updated has no time per update, whatever the report says.
    row.totalUpdates = 0;
    // The row still holds 0.0005 as its time per update; the update count alone decides.
    EXPECT_EQ(TimeColumnCellText("Time per update", row, ms), "N/A");
}

TEST(TimeUnits, ARealTimeUnitNeedsATickLengthAndAReportOverProfiledTicks)
{
    ProfileReport overNoTick;
    overNoTick.profileTicks = 0;
    overNoTick.classifiers.push_back(ReportRows::RowOf({2, 15, 1}).TimePerTick(nan));
    // The copy keeps the row with the NaN time and differs only in its tick count, so the checks
    // below show that the profiled ticks decide, not the times in the rows.
    ProfileReport normal = overNoTick;
    normal.profileTicks = 100;
    const ProfileReport empty;

    for (const TimeUnit unit : {TimeUnit::Milliseconds, TimeUnit::Microseconds}) {
        // Neither a missing report nor one without classifiers rules the unit out; only a report
        // with rows over no profiled tick does.
        EXPECT_TRUE(TimeUnitAvailability(unit, nullptr).available);
        EXPECT_TRUE(TimeUnitAvailability(unit, &empty).available);
        EXPECT_TRUE(TimeUnitAvailability(unit, &normal).available);
        const TimeUnitChoice noTicks = TimeUnitAvailability(unit, &overNoTick);
        EXPECT_FALSE(noTicks.available);
        EXPECT_NE(noTicks.reason.find("no profiled tick"), std::string::npos);
        // The report is fine here, but a tick length of 0 leaves nothing to convert with.
        EXPECT_FALSE(TimeUnitAvailability(unit, &normal, 0.0).available);
        // An unavailable unit falls back to base ticks for display.
        EXPECT_EQ(ShownTimeUnit(unit, &overNoTick), TimeUnit::BaseTicks);
        EXPECT_EQ(ShownTimeUnit(unit, &normal), unit);
    }
    // Base ticks need no conversion, so they stay available even with both obstacles at once.
    EXPECT_TRUE(TimeUnitAvailability(TimeUnit::BaseTicks, &overNoTick, 0.0).available);
}

TEST(TimeUnits, SettingsWordsReadBackAndUnknownWordsGiveNone)
{
    for (const TimeUnit unit : {TimeUnit::BaseTicks, TimeUnit::Milliseconds, TimeUnit::Microseconds}) {
        // A round trip: each unit's word must read back as the same unit, so changing a word on
        // one side only breaks this.
        EXPECT_EQ(TimeUnitFromWord(TimeUnitWord(unit)), unit);
    }
    // Unknown words give no value rather than some default unit. Upper case is not accepted, and
    // neither is a time unit outside the three.
    EXPECT_FALSE(TimeUnitFromWord("").has_value());
    EXPECT_FALSE(TimeUnitFromWord("MS").has_value());
    EXPECT_FALSE(TimeUnitFromWord("seconds").has_value());
}

}  // namespace

}  // namespace Orvanta
