/*
 * Reduces a profile report to the texts and percentages of the summary panel.
 * ComputeSummaryFigures sums the rows, formats the totals and derives the parts of the tick-budget
 * bar, using the colour and capture-time functions here for its own fields. The baseline fields
 * are left unset.
 */
#include "views/logic/SummaryFigures.h"

#include "report/CaptureTurnover.h"
#include "views/logic/NumberText.h"
#include "views/logic/SummaryTexts.h"
#include "views/logic/TableFormat.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Orvanta {

namespace {

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The two platform functions take their arguments in opposite order and report failure
// differently: one returns an error code, the other a null pointer.
bool ToLocalTime(std::time_t seconds, std::tm& out)
{
#if defined(_WIN32)
    return localtime_s(&out, &seconds) == 0;
#else
    return localtime_r(&seconds, &out) != nullptr;
#endif
}

}  // namespace

ThemePalette::Entry PaceColourEntry(double pace)
{
    // Has to come first: NaN fails both comparisons below and would be coloured as bad.
    if (!std::isfinite(pace)) {
        return ThemePalette::mutedText;
    }
    if (pace <= 1.5) {
        return ThemePalette::good;
    }
    if (pace <= 2.5) {
        return ThemePalette::warning;
    }
    return ThemePalette::bad;
}

std::optional<std::string> FormatCaptureTime(const CaptureTime& time, bool fileTime)
{
    // Rounds down also for times before the epoch, where truncation would move to a later second.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t calendarTime = std::chrono::system_clock::to_time_t(seconds);
    std::tm local{};
    if (!ToLocalTime(calendarTime, local)) {
        return std::nullopt;
    }
    char buffer[64];
    const std::size_t length = std::strftime(
        buffer, sizeof buffer, fileTime ? SummaryTexts::fileSavedTimeFormat : SummaryTexts::captureTimeFormat, &local);
    // strftime returns 0 when the text doesn't fit, and the buffer's contents are then
    // unspecified.
    if (length == 0) {
        return std::nullopt;
    }
    return std::string(buffer, length);
}

SummaryFigures ComputeSummaryFigures(const ProfileReport& report)
{
    SummaryFigures figures;
    figures.paceText = FigureText(SummaryTexts::paceFormat, report.averagePace);
    figures.paceColour = PaceColourEntry(report.averagePace);
    figures.verdict = ComputeSummaryVerdict(report);
    figures.missingTimeText = MissingTimeSummary(report);

    double updatesPerTick = 0.0;
    long long totalUpdates = 0;
    for (const ClassifierStats& row : report.classifiers) {
        updatesPerTick += row.updatesPerTick;
        totalUpdates += row.totalUpdates;
    }
    figures.ticksText = FormatText("{}", report.profileTicks);
    figures.classifiersText = FormatText("{}", report.classifiers.size());
    figures.updatesPerTickText = FigureText("{:.1f}", updatesPerTick);
    figures.totalUpdatesText = FormatText("{}", totalUpdates);
    figures.source = report.source;

    // Tested after the multiplication, so a finite total that overflows when scaled counts as
    // unknown too.
    figures.paceKnown = std::isfinite(100.0 * report.averagePace);
    figures.agentKnown = std::isfinite(100.0 * report.totalAgentTime);
    figures.agentPercent = std::max(FiniteOrZero(100.0 * report.totalAgentTime), 0.0);
    figures.pacePercent = FiniteOrZero(100.0 * report.averagePace);
    // A pace of 0.9 with agent time 0.3 gives span 90, other 60 and headroom 10. A pace of 0.5
    // with agent time 0.6 gives span 60, other 0 and headroom 40, and the pace doesn't cover the
    // agent time.
    figures.spanPercent = std::max(figures.pacePercent, figures.agentPercent);
    figures.otherPercent = figures.spanPercent - figures.agentPercent;
    figures.headroomPercent = 100.0 - figures.spanPercent;
    figures.paceCoversAgentTime = figures.pacePercent >= figures.agentPercent;
    // An unknown total was counted as 0 above, so the differences would look like real estimates
    // if they were kept.
    if (!figures.paceKnown || !figures.agentKnown) {
        // Without both totals neither estimate exists.
        figures.otherPercent = 0.0;
        figures.headroomPercent = 0.0;
        figures.paceCoversAgentTime = false;
    }

    if (report.capturedAt) {
        figures.captureText = FormatCaptureTime(*report.capturedAt, report.capturedAtIsFileTime);
    }
    return figures;
}

}  // namespace Orvanta
