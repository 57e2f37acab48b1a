/*
 * Explains how agents that died or were born during a capture affect the report's figures.
 * RowIsIncomplete and TurnoverText deal with a single row, while MissingTimeSummary adds up
 * EstimatedMissingTime over the rows with deaths. Counts that are absent are treated as zero
 * throughout.
 */
#include "report/CaptureTurnover.h"

#include <cmath>
#include <cstdio>

namespace Orvanta {

bool RowIsIncomplete(const ClassifierStats& row)
{
    return row.agentsDied.value_or(0) > 0 || row.agentsBorn.value_or(0) > 0;
}

std::optional<double> EstimatedMissingTime(const ClassifierStats& row)
{
    const std::int32_t died = row.agentsDied.value_or(0);
    const std::int32_t atEnd = row.worldCount.value_or(0);
    // Besides missing data, this keeps the division by atEnd valid and non-finite figures out of
    // the sum.
    if (died <= 0 || atEnd <= 0 || row.totalUpdates <= 0 || !std::isfinite(row.timePerUpdate) ||
        !std::isfinite(row.updatesPerTick) || row.updatesPerTick <= 0.0) {
        return std::nullopt;
    }
    const double updatesPerAgentTick = row.updatesPerTick / static_cast<double>(atEnd);
    // With 10 died, 50 left at the end, 100 updates per tick and a time of 3 per update, each
    // agent makes 100 / 50 = 2 updates per tick, and the result is 0.5 * 10 * 2 * 3 = 30.
    return 0.5 * static_cast<double>(died) * updatesPerAgentTick * row.timePerUpdate;
}

std::string TurnoverText(const ClassifierStats& row)
{
    const std::int32_t died = row.agentsDied.value_or(0);
    const std::int32_t born = row.agentsBorn.value_or(0);
    // Counts alone give the least turnover the change implies.
    const std::string prefix = row.turnoverExact ? "" : "At least ";
    std::string text;
    if (died > 0) {
        text = prefix + std::to_string(died) +
               (died == 1 ? " of its agents died during the capture: its time isn't in this report."
                          : " of its agents died during the capture: their time isn't in this report.");
    }
    if (born > 0) {
        if (!text.empty()) {
            text += ' ';
        }
        text += prefix + std::to_string(born) +
                (born == 1 ? " was born during the capture and counts only from its birth."
                           : " were born during the capture and count only from their birth.");
    }
    return text;
}

std::string MissingTimeSummary(const ProfileReport& report)
{
    int incomplete = 0;
    double missing = 0.0;
    bool estimated = false;
    for (const ClassifierStats& row : report.classifiers) {
        // Births alone don't count here, since the summary speaks only of deaths.
        if (row.agentsDied.value_or(0) <= 0) {
            continue;
        }
        ++incomplete;
        // A row without an estimate still counts as incomplete but adds no time, so the percentage
        // covers only the rows that could be estimated.
        if (const std::optional<double> estimate = EstimatedMissingTime(row)) {
            missing += *estimate;
            estimated = true;
        }
    }
    if (incomplete == 0) {
        return {};
    }
    std::string text = "Agents died during the capture in " + std::to_string(incomplete) +
                       (incomplete == 1 ? " classifier" : " classifiers");
    // The share is taken of the time including the missing part: 95 reported and 5 missing give 5
    // / 100, shown as 5.0 %. If no row had an estimate or the total is unusable, the text goes
    // without a figure.
    const double whole = report.totalAgentTime + missing;
    if (estimated && std::isfinite(whole) && whole > 0.0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f", 100.0 * missing / whole);
        return text + ": about " + buffer + " % of the world's agent time may be missing from this report.";
    }
    return text + ": their time isn't in this report.";
}

}  // namespace Orvanta
