/*
 * Checks the reading of four typed texts into a watch choice, and the writing of a choice back
 * into text. A reading gives either a choice or the first field at fault with a message, so each
 * test looks at one of these outcomes.
 */
#include "ui/dialogs/logic/WatchSettingsCheck.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(WatchSettingsCheck, EveryFieldWithinItsLimitsGivesTheChoice)
{
    // Spaces around a number are ignored and a decimal comma counts as a point: " 2 " gives 2 and
    // "0,75" gives 0.75. 60 ticks pass here while 59 are refused below, which pins that limit.
    const WatchSettingsCheck check = CheckWatchSettings({" 2 ", "0,75", "10", "60"});
    ASSERT_TRUE(check.choice);
    EXPECT_EQ(*check.choice, (WatchChoice{2, 0.75, 10, 60}));
    // The defaults read back as they were shown.
    const WatchSettingsText shown = WatchSettingsTextOf(WatchChoice{});
    EXPECT_EQ(shown.paceAbove, "1.2");
    EXPECT_EQ(CheckWatchSettings(shown).choice, WatchChoice{});
    EXPECT_EQ(WatchSettingsTextOf(WatchChoice{5, 2.0, 30, 400}).paceAbove, "2");
}

TEST(WatchSettingsCheck, TheFirstFieldOutOfItsLimitsIsNamedWithWhatItTakes)
{
    // Each row has one bad field except the last, where all four are bad and Interval, the first
    // in order, must be the one named.
    struct Case {
        WatchSettingsText text;
        WatchSettingsField field;
        const char* starts;
    } cases[] = {
        {{"0", "1.2", "30", "400"}, WatchSettingsField::Interval, "Poll every: give a whole number of seconds from 1"},
        {{"2.5", "1.2", "30", "400"}, WatchSettingsField::Interval, "Poll every:"},
        {{"5", "", "30", "400"}, WatchSettingsField::PaceAbove, "Capture when PACE stays above: give a number"},
        {{"5", "0.004", "30", "400"}, WatchSettingsField::PaceAbove, "Capture when PACE"},
        {{"5", "1e3", "30", "400"}, WatchSettingsField::PaceAbove, "Capture when PACE"},
        {{"5", "-1", "30", "400"}, WatchSettingsField::PaceAbove, "Capture when PACE"},
        {{"5", "1.2", "86401", "400"}, WatchSettingsField::ForAtLeast, "For at least:"},
        {{"5", "1.2", "30", "59"}, WatchSettingsField::CaptureTicks, "Capture ticks: give a whole number of ticks"},
        {{"5", "1.2", "30", "99999999999999"}, WatchSettingsField::CaptureTicks, "Capture ticks:"},
        {{"x", "y", "z", "w"}, WatchSettingsField::Interval, "Poll every:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.intervalSeconds + "|" + c.text.paceAbove + "|" + c.text.forAtLeastSeconds + "|" +
                     c.text.captureTicks);
        const WatchSettingsCheck check = CheckWatchSettings(c.text);
        EXPECT_FALSE(check.choice);
        EXPECT_EQ(check.field, c.field);
        // Searching with rfind from position 0 can match only at the start, so a result of 0 means
        // the problem begins with the expected text.
        EXPECT_EQ(check.problem.rfind(c.starts, 0), 0u) << check.problem;
    }
}

}  // namespace

}  // namespace Orvanta
