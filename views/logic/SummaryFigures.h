#pragma once

#include "common/Theme.h"
#include "report/ProfileReport.h"
#include "views/logic/SummaryVerdict.h"

#include <optional>
#include <string>

namespace Orvanta {

// The headline figures of a report as the summary panel shows them: the
// formatted texts and the percentages of the base tick budget that divide the
// tick-budget bar.
struct SummaryFigures {
    std::string paceText;                                 // averagePace with "%.2fx"; "N/A" when it isn't finite
    ThemePalette::Entry paceColour = ThemePalette::good;  // mutedText for "N/A"
    SummaryVerdict verdict;                               // the words beside PACE
    // How much of the world's agent time may be missing because agents died
    // during the capture, shown under the verdict; empty when none died.
    std::string missingTimeText;

    std::string ticksText;           // profileTicks
    std::string classifiersText;     // number of rows
    std::string updatesPerTickText;  // sum of updatesPerTick; "N/A" when it isn't finite
    std::string totalUpdatesText;    // sum of totalUpdates, added up in 64 bits
    std::string source;              // UTF-8; empty when the report names none

    // Whether the report's two totals are finite. A figure that isn't (a
    // capture over no profiled ticks divides 0 by 0) is shown as "N/A" and
    // takes no part in the bar; the percentages below count it as 0.
    bool paceKnown = true;
    bool agentKnown = true;

    // Percentages of the base tick budget.
    double agentPercent = 0.0;        // max(100 x totalAgentTime, 0)
    double pacePercent = 0.0;         // 100 x averagePace
    double spanPercent = 0.0;         // max(pace, agent): what the bar must show
    double otherPercent = 0.0;        // span - agent: the estimate of other engine work
    double headroomPercent = 0.0;     // 100 - span
    bool paceCoversAgentTime = true;  // pace >= agent; otherwise nothing can be estimated

    std::optional<std::string> captureText;  // "Captured ..." in local time, when known

    // While a baseline is set: its PACE under the current one, its agent
    // updates as a row of the figures, and its name for their tooltip.
    std::optional<std::string> baselinePaceLine;
    std::optional<std::string> baselineAgentText;
    std::string baselineName;
};

SummaryFigures ComputeSummaryFigures(const ProfileReport& report);

// good up to 1.5, warning up to 2.5, bad above; mutedText for a value that
// isn't finite (shown as "N/A").
ThemePalette::Entry PaceColourEntry(double pace);

// "Captured %Y-%m-%d %H:%M:%S" in local time ("File saved ..." for the time a
// file was saved); empty when the time can't be converted to a calendar date.
std::optional<std::string> FormatCaptureTime(const CaptureTime& time, bool fileTime = false);

}  // namespace Orvanta
