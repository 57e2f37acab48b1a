#pragma once

// Reports for the diagnosis tests: rows with a time per tick, and reports whose
// total agent time is the sum of their rows. Header only.

#include "report/ProfileReport.h"
#include "tests/support/ReportRows.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvanta::Test {

inline ClassifierStats TimedRow(Classifier classifier, double timePerTick, std::string name = {},
                                std::optional<std::int32_t> count = std::nullopt)
{
    return ReportRows::RowOf(classifier)
        .Name(std::move(name))
        .TotalUpdates(100)
        .UpdatesPerTick(1.0)
        .TimePerUpdate(timePerTick)
        .TimePerTick(timePerTick)
        .WorldCount(count);
}

inline ProfileReport ReportOf(std::vector<ClassifierStats> rows, double pace = 0.5)
{
    ProfileReport report;
    report.profileTicks = 200;
    report.averagePace = pace;
    report.classifiers = std::move(rows);
    for (const ClassifierStats& row : report.classifiers) {
        report.totalAgentTime += row.timePerTick;
    }
    return report;
}

inline std::vector<const ProfileReport*> Pointers(const std::vector<ProfileReport>& reports)
{
    std::vector<const ProfileReport*> pointers;
    for (const ProfileReport& report : reports) {
        pointers.push_back(&report);
    }
    return pointers;
}

}  // namespace Orvanta::Test
