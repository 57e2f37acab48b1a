#pragma once

// A classifier row built in one call, for the tests that write reports.

#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orvanta {

namespace ReportTestRow {

inline ClassifierStats Row(Classifier classifier, std::string name, std::int32_t updates, double perTick,
                           double perUpdate, double timePerTick, std::optional<std::int32_t> worldCount = std::nullopt)
{
    ClassifierStats row;
    row.classifier = classifier;
    row.name = std::move(name);
    row.totalUpdates = updates;
    row.updatesPerTick = perTick;
    row.timePerUpdate = perUpdate;
    row.timePerTick = timePerTick;
    row.worldCount = worldCount;
    return row;
}

}  // namespace ReportTestRow

}  // namespace Orvanta
