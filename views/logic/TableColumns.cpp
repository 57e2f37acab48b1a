/*
 * Describes the table's columns and turns a row into the text of its cells. A column number is
 * both a position in the array and a case in TableCellText, so moving a column means changing
 * both. Finding the column under the mouse uses the caller's current widths, not the initial ones
 * kept here.
 */
#include "views/logic/TableColumns.h"

#include "views/logic/TableFormat.h"

#include <cmath>
#include <string>

namespace Orvanta {

namespace {

const std::array<TableColumn, tableColumnCount> columns{{
    {"Classifier", TableAlign::Left, 110, ""},
    {"Name", TableAlign::Left, 260, ""},
    {"Agent count", TableAlign::Right, 105,
     "Number of agents of this classifier in the world when the results were collected. N/A means the count is "
     "unavailable."},
    {"Updates per tick", TableAlign::Right, 125,
     "How often agents of this classifier updated, averaged over the profiled ticks."},
    {"Total updates", TableAlign::Right, 105,
     "Counts updates by agents of this classifier that were still in the world when profiling ended. Messages "
     "contribute to timing only."},
    {"Time per update", TableAlign::Right, 125,
     "Average time per update, including time spent handling messages. A value of 1.0 means one full base tick. "
     "Shown when at least one update was counted."},
    {"Time per tick", TableAlign::Right, 105,
     "Average time this classifier used per tick, including time spent handling messages. A value of 1.0 means "
     "one full base tick."},
    {"% of agent work", TableAlign::Right, 130,
     "This classifier's share of all measured agent work, including timed message handling."},
    {"% of tick budget", TableAlign::Right, 130,
     "How much of the base tick budget this classifier used per tick, on average. 100% means one full base tick."},
}};

const char* notAvailable = "N/A";

}  // namespace

const std::array<TableColumn, tableColumnCount>& TableColumns()
{
    return columns;
}

namespace {

// A figure's text, or "N/A" for a figure that can't be known (a report over
// no profiled tick, a classifier that never updated).
template <typename Format>
std::string FiniteText(double value, Format format)
{
    // The callable runs only for a finite value, so NaN and infinity never reach the formatter.
    return std::isfinite(value) ? format() : std::string(notAvailable);
}

}  // namespace

std::string TableCellText(const TableRow& row, int column)
{
    switch (column) {
    case 0:
        return row.classifier.ToString();
    case 1:
        return std::string(row.displayName);
    case 2:
        // A missing count reads N/A, while a count of zero is shown as 0.
        return row.worldCount ? FormatText("{}", *row.worldCount) : notAvailable;
    case 3:
        return FiniteText(row.updatesPerTick, [&] { return FormatText("{:.2f}", row.updatesPerTick); });
    case 4:
        return FormatText("{}", row.totalUpdates);
    case 5: {
        const auto time = ShownTimePerUpdate(row);
        // Three significant digits keep small times readable: 0.012345 becomes 0.0123, and 1234.5
        // becomes 1.23e+03.
        return time ? FormatText("{:.3g}", *time) : notAvailable;
    }
    case 6:
        return FiniteText(row.timePerTick, [&] { return FormatText("{:.3g}", row.timePerTick); });
    case 7:
        // The percent sign is added only to a finite figure, so 12.5 reads 12.50% and N/A stays
        // bare.
        return FiniteText(row.agentWorkPercent, [&] { return FormatText("{:.2f}", row.agentWorkPercent) + "%"; });
    case 8:
        return FiniteText(row.tickBudgetPercent, [&] { return FormatText("{:.2f}", row.tickBudgetPercent) + "%"; });
    default:
        return std::string();
    }
}

const char* TableHeaderTooltip(int column)
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (column < 0 || column >= tableColumnCount) {
        return "";
    }
    return columns[static_cast<std::size_t>(column)].tooltip;
}

int TableHeaderColumnAt(const std::vector<int>& widths, int x)
{
    if (x < 0) {
        return -1;
    }
    int start = 0;
    // Each column owns its left edge but not its right one. With widths 110 and 260, x = 109 is
    // column 0, x = 110 is column 1 and x = 370 is past the end. A column of width zero is never
    // hit.
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const int end = start + widths[column];
        if (x < end) {
            return static_cast<int>(column);
        }
        start = end;
    }
    return -1;
}

}  // namespace Orvanta
