/*
 * Works out figures per classifier over several runs and offers them, with the report's own counts
 * of deaths and births, as extra table columns. RunsOfWorld narrows a list of runs, the two
 * FromRuns functions turn such a list into maps, and TableRunColumns holds maps of that type next
 * to the shown report. SetReport, SetGrowth and SetSpread each rebuild the list of kinds, and a
 * column number is a position in that list, so a number kept across such a call can mean another
 * column. Cell texts and sorting read their figures through Value.
 */
#include "views/logic/TableRunColumns.h"

#include "diagnosis/RunStatistics.h"
#include "report/CaptureTurnover.h"
#include "views/logic/TableFormat.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

namespace Orvanta {

namespace {

// Two readings a few seconds apart say nothing about an hour.
constexpr double minGrowthSpanHours = 2.0 / 60.0;

struct ColumnInfo {
    const char* header;
    int widthDip;
    const char* tooltip;
};

ColumnInfo InfoOf(TableRunColumns::Kind kind)
{
    switch (kind) {
    case TableRunColumns::Kind::Died:
        return {"Died", 70,
                "Agents of this classifier that died during the capture. The profiler counts only the agents alive "
                "at its end, so their time is missing from this report. Where the agents' ids couldn't be compared, "
                "the least number the counts at the start and the end imply."};
    case TableRunColumns::Kind::Born:
        return {"Born", 70,
                "Agents of this classifier born during the capture. Their time counts only from their birth. Where "
                "the agents' ids couldn't be compared, the least number the counts at the start and the end imply."};
    case TableRunColumns::Kind::Growth:
        return {"Growth/h", 90,
                "How many agents this classifier gains (or loses) an hour, over the last runs of this world in History "
                "or while it was watched. A classifier that keeps growing piles up and slows the world over time."};
    case TableRunColumns::Kind::Median:
        return {kMedianHeader, 90,
                "The middle of this classifier's time per tick (in base ticks) over the last repeated runs of this "
                "world in History, as many ticks each."};
    case TableRunColumns::Kind::Spread:
        return {kSpreadHeader, 90,
                "How much this classifier's time per tick varies from run to run: the median distance of the runs "
                "from their median, in base ticks. A change smaller than this is run-to-run noise."};
    }
    return {"", 80, ""};
}

// The agents one row adds to a run's count. Where a world count is missing, the updates per tick
// stand in for it, and one that isn't finite becomes 0 so that it can't spoil the classifier's
// whole series.
double AgentsOf(const ClassifierStats& row)
{
    if (row.worldCount) {
        return static_cast<double>(*row.worldCount);
    }
    return std::isfinite(row.updatesPerTick) ? row.updatesPerTick : 0.0;
}

std::string GrowthCellText(double perHour)
{
    if (!std::isfinite(perHour)) {
        return "N/A";
    }
    // Caught before formatting, as the sign flag would print +0.0. Other rates keep their sign,
    // with one decimal below 10: 3.24 gives +3.2, and -12.6 gives -13.
    if (perHour == 0.0) {
        return "0";
    }
    return std::fabs(perHour) >= 10.0 ? FormatText("{:+.0f}", perHour) : FormatText("{:+.1f}", perHour);
}

}  // namespace

std::vector<const ProfileReport*> RunsOfWorld(const std::vector<const ProfileReport*>& runs, const ProfileReport& shown,
                                              bool sameTicks)
{
    std::vector<const ProfileReport*> kept;
    for (const ProfileReport* run : runs) {
        if (run != nullptr && run->source == shown.source && (!sameTicks || run->profileTicks == shown.profileTicks)) {
            kept.push_back(run);
        }
    }
    // The list is oldest first, so the surplus goes from the front: of 25 runs the first 5 are
    // erased. Without the size check, a shorter list would put the end of the range before its
    // beginning.
    if (kept.size() > kMaxTableRuns) {
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kMaxTableRuns));
    }
    return kept;
}

ByClassifier<double> AgentGrowthFromRuns(const std::vector<const ProfileReport*>& runs)
{
    // Each run's time in hours from the first run's, and the classifiers
    // that any run lists.
    std::vector<std::pair<double, const ProfileReport*>> timed;
    for (const ProfileReport* run : runs) {
        // A run without a capture time has no place on the time axis, so it is left out of the fit
        // altogether and doesn't count as a run with no agents.
        if (run != nullptr && run->capturedAt) {
            timed.emplace_back(0.0, run);
        }
    }
    if (timed.size() < 2) {
        return {};
    }
    // Only the origin of the axis. A run captured before this one gets negative hours, which is
    // why both the earliest and the latest are tracked from 0.
    const CaptureTime first = *timed.front().second->capturedAt;
    double earliest = 0.0;
    double latest = 0.0;
    for (auto& [hours, run] : timed) {
        hours = std::chrono::duration<double, std::ratio<3600>>(*run->capturedAt - first).count();
        earliest = std::min(earliest, hours);
        latest = std::max(latest, hours);
    }
    // Besides refusing short spans, this guarantees two different times, so stt below is above
    // zero and the slope's division is sound.
    if (!(latest - earliest >= minGrowthSpanHours)) {
        return {};
    }
    double meanHours = 0.0;
    for (const auto& entry : timed) {
        meanHours += entry.first;
    }
    meanHours /= static_cast<double>(timed.size());
    // The slope is sta / stt. Runs at 0, 1 and 2 hours have a mean of 1 and an stt of 2; counts of
    // 10, 14 and 18 give an sta of 4 + 0 + 4 = 8, so 4 agents an hour.
    double stt = 0.0;
    for (const auto& entry : timed) {
        stt += (entry.first - meanHours) * (entry.first - meanHours);
    }

    // Agents per run, a run without the classifier counting 0; a classifier
    // listed twice in a run adds up.
    ByClassifier<std::vector<double>> counts;
    for (std::size_t i = 0; i < timed.size(); ++i) {
        for (const ClassifierStats& row : timed[i].second->classifiers) {
            std::vector<double>& series = counts[row.classifier];
            // Sizes the series when the classifier first turns up and changes nothing later. The
            // zeros cover runs that don't list it, and index i means the same run here as in
            // timed.
            series.resize(timed.size(), 0.0);
            series[i] += AgentsOf(row);
        }
    }
    ByClassifier<double> growth;
    for (const auto& [classifier, series] : counts) {
        double meanAgents = 0.0;
        for (const double agents : series) {
            meanAgents += agents;
        }
        meanAgents /= static_cast<double>(series.size());
        double sta = 0.0;
        for (std::size_t i = 0; i < series.size(); ++i) {
            sta += (timed[i].first - meanHours) * (series[i] - meanAgents);
        }
        const double slope = sta / stt;
        // A steady classifier keeps its entry with a slope of 0, so it shows "0", while one
        // without an entry has an empty cell.
        if (std::isfinite(slope)) {
            growth.emplace(classifier, slope);
        }
    }
    return growth;
}

ByClassifier<TimeSpread> TimeSpreadFromRuns(const std::vector<const ProfileReport*>& runs)
{
    const RunStatistics statistics = ComputeRunStatistics(runs);
    ByClassifier<TimeSpread> spread;
    if (!statistics.Repeated()) {
        return spread;
    }
    for (const ClassifierRuns& entry : statistics.classifiers) {
        // The map has room for one figure per classifier, so only the entry with occurrence 0 is
        // taken. One without a time is left out, and its cells stay empty.
        if (entry.occurrence == 0 && entry.time) {
            spread.emplace(entry.classifier, TimeSpread{entry.time->median, entry.time->spread, entry.time->count});
        }
    }
    return spread;
}

std::string IncompleteMark(const ClassifierStats& row)
{
    return RowIsIncomplete(row) ? kIncompleteMark : "";
}

std::string TurnoverNote(const ClassifierStats& row)
{
    std::string note = TurnoverText(row);
    if (note.empty()) {
        return note;
    }
    if (const std::optional<double> missing = EstimatedMissingTime(row); missing && std::isfinite(*missing)) {
        // A share of one tick becomes a percentage: 0.0234 reads 2.3. Below 0.1 two significant
        // digits are kept, as one decimal would turn 0.042 into 0.0.
        const double percent = 100.0 * *missing;
        note += " Had they lived to the end, they would have added about " +
                (percent >= 0.1 ? FormatText("{:.1f}", percent) : FormatText("{:.2g}", percent)) +
                " % of the tick budget.";
    }
    return note;
}

// Replaces the report alone. Growth and spread stay as they were, so a report of another world
// needs them set anew.
void TableRunColumns::SetReport(std::shared_ptr<const ProfileReport> shown)
{
    report = std::move(shown);
    UpdateKinds();
}

void TableRunColumns::SetGrowth(ByClassifier<double> perHour)
{
    growth = std::move(perHour);
    UpdateKinds();
}

void TableRunColumns::SetSpread(ByClassifier<TimeSpread> runs)
{
    spread = std::move(runs);
    UpdateKinds();
}

// The kinds keep a fixed order, but their positions depend on what is present: Growth is column 2
// after Died and Born, and column 0 without them.
void TableRunColumns::UpdateKinds()
{
    kinds.clear();
    // One row with either count brings in both columns; rows lacking a count show an empty cell
    // there.
    const bool counted =
        report && std::any_of(report->classifiers.begin(), report->classifiers.end(), [](const ClassifierStats& row) {
            return row.agentsDied.has_value() || row.agentsBorn.has_value();
        });
    if (counted) {
        kinds.push_back(Kind::Died);
        kinds.push_back(Kind::Born);
    }
    if (!growth.empty()) {
        kinds.push_back(Kind::Growth);
    }
    if (!spread.empty()) {
        kinds.push_back(Kind::Median);
        kinds.push_back(Kind::Spread);
    }
}

const char* TableRunColumns::Header(int column) const
{
    return column >= 0 && column < ColumnCount() ? InfoOf(kinds[static_cast<std::size_t>(column)]).header : "";
}

int TableRunColumns::WidthDip(int column) const
{
    return column >= 0 && column < ColumnCount() ? InfoOf(kinds[static_cast<std::size_t>(column)]).widthDip : 80;
}

const char* TableRunColumns::Tooltip(int column) const
{
    if (column >= 0 && column < ColumnCount() && kinds[static_cast<std::size_t>(column)] == Kind::Growth &&
        !growthTooltip.empty()) {
        // Points into the member string, so the pointer holds only until the tooltip is next set
        // or this object goes away.
        return growthTooltip.c_str();
    }
    return column >= 0 && column < ColumnCount() ? InfoOf(kinds[static_cast<std::size_t>(column)]).tooltip : "";
}

// No value means an empty cell and a place at the end when sorting, which keeps an unknown figure
// apart from a real 0. Times come back in base ticks; CellText passes them on with the display's
// unit.
std::optional<double> TableRunColumns::Value(std::uint32_t reportRow, Kind kind) const
{
    if (!report || reportRow >= report->classifiers.size()) {
        return std::nullopt;
    }
    const ClassifierStats& row = report->classifiers[reportRow];
    switch (kind) {
    case Kind::Died:
        return row.agentsDied ? std::optional<double>(*row.agentsDied) : std::nullopt;
    case Kind::Born:
        return row.agentsBorn ? std::optional<double>(*row.agentsBorn) : std::nullopt;
    case Kind::Growth: {
        const auto found = growth.find(row.classifier);
        return found != growth.end() ? std::optional<double>(found->second) : std::nullopt;
    }
    case Kind::Median:
    case Kind::Spread: {
        const auto found = spread.find(row.classifier);
        if (found == spread.end()) {
            return std::nullopt;
        }
        return kind == Kind::Median ? found->second.median : found->second.spread;
    }
    }
    return std::nullopt;
}

std::string TableRunColumns::CellText(std::uint32_t reportRow, int column, const TimeDisplay& display) const
{
    if (column < 0 || column >= ColumnCount()) {
        return {};
    }
    const Kind kind = kinds[static_cast<std::size_t>(column)];
    const std::optional<double> value = Value(reportRow, kind);
    if (!value) {
        return {};
    }
    switch (kind) {
    case Kind::Died:
    case Kind::Born:
        return FormatText("{:.0f}", *value);
    case Kind::Growth:
        return GrowthCellText(*value);
    case Kind::Median:
    case Kind::Spread:
        return TimeCellText(*value, display);
    }
    return {};
}

void TableRunColumns::Sort(std::vector<std::uint32_t>& reportRows, int column, bool ascending) const
{
    if (column < 0 || column >= ColumnCount()) {
        return;
    }
    const Kind kind = kinds[static_cast<std::size_t>(column)];
    // Rows without a figure (or with one that isn't finite) go last either
    // way; equal figures keep the order they came in.
    const auto known = [&](std::uint32_t row) {
        const std::optional<double> value = Value(row, kind);
        return value && std::isfinite(*value);
    };
    // Must come before the sort: the comparison dereferences Value unchecked, and a NaN would
    // break the strict ordering that stable_sort requires.
    const auto end = std::stable_partition(reportRows.begin(), reportRows.end(), known);
    std::stable_sort(reportRows.begin(), end, [&](std::uint32_t a, std::uint32_t b) {
        const double x = *Value(a, kind);
        const double y = *Value(b, kind);
        // Descending swaps the operands instead of reversing the result, so ties hold their order:
        // figures 5, none, 7, 5 become 7, first 5, second 5, none.
        return ascending ? x < y : y < x;
    });
}

}  // namespace Orvanta
