#pragma once

// Report rows for tests, built in one expression. Header only.

#include "report/ProfileReport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Orvanta {

namespace ReportRows {

// A row with only the figures a test names; the others stay zero, the name
// empty and the world count unknown:
//   RowOf({2, 15, 1000}).Name("Norn").TimePerTick(0.5).WorldCount(3)
class RowOf {
public:
    explicit RowOf(Classifier classifier) { row_.classifier = classifier; }

    RowOf& Name(std::string name)
    {
        row_.name = std::move(name);
        return *this;
    }
    RowOf& TotalUpdates(std::int32_t totalUpdates)
    {
        row_.totalUpdates = totalUpdates;
        return *this;
    }
    RowOf& UpdatesPerTick(double updatesPerTick)
    {
        row_.updatesPerTick = updatesPerTick;
        return *this;
    }
    RowOf& TimePerUpdate(double timePerUpdate)
    {
        row_.timePerUpdate = timePerUpdate;
        return *this;
    }
    RowOf& TimePerTick(double timePerTick)
    {
        row_.timePerTick = timePerTick;
        return *this;
    }
    RowOf& WorldCount(std::optional<std::int32_t> worldCount)
    {
        row_.worldCount = worldCount;
        return *this;
    }

    operator ClassifierStats() const { return row_; }

private:
    ClassifierStats row_;
};

// A row with every figure given, in the order of a report's columns.
inline ClassifierStats Row(Classifier classifier, std::string name, std::int32_t updates, double perTick,
                           double perUpdate, double timePerTick, std::optional<std::int32_t> worldCount = std::nullopt)
{
    return RowOf(classifier)
        .Name(std::move(name))
        .TotalUpdates(updates)
        .UpdatesPerTick(perTick)
        .TimePerUpdate(perUpdate)
        .TimePerTick(timePerTick)
        .WorldCount(worldCount);
}

}  // namespace ReportRows

}  // namespace Orvanta
