/*
 * Turns the stored runs of one world into a ranking, agent counts over time and a growth per hour.
 * SpanOfRuns, RankingFromRuns and AgentCountsFromRuns first pass their runs through Timed, so the
 * code after it can dereference each report and its capture time, and front and back are the
 * oldest and the newest run. ChooseGrowth takes its figures from a running watch or from the runs,
 * without mixing the two. Nothing is kept between calls, and the reports stay the caller's.
 */
#include "views/logic/WatchRuns.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace Orvanta {

namespace {

// Null entries and runs without a capture time drop out here. The result holds the caller's
// pointers, so the reports must outlive it. The stable sort leaves runs with equal times in their
// given order.
std::vector<const ProfileReport*> Timed(const std::vector<const ProfileReport*>& runs)
{
    std::vector<const ProfileReport*> timed;
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(timed),
                 [](const ProfileReport* run) { return run != nullptr && run->capturedAt.has_value(); });
    std::stable_sort(timed.begin(), timed.end(),
                     [](const ProfileReport* a, const ProfileReport* b) { return *a->capturedAt < *b->capturedAt; });
    return timed;
}

// A classifier's agents in one run: its "In world" count, else the agents the
// profiler counted; 0 when the run doesn't list it.
double AgentsIn(const ProfileReport& run, const Classifier& classifier)
{
    double agents = 0.0;
    for (const ClassifierStats& row : run.classifiers) {
        if (row.classifier == classifier) {
            // Rows add up when a run lists the classifier more than once: counts of 12 and 8 give
            // 20. A rate that isn't finite adds 0, as it would spoil the whole sum.
            agents += row.worldCount                      ? static_cast<double>(*row.worldCount)
                      : std::isfinite(row.updatesPerTick) ? row.updatesPerTick
                                                          : 0.0;
        }
    }
    return agents;
}

// Searches from the newest run back, so the latest name wins and runs without one are passed over.
// The pointer leads into the report's own string, and no entry of runs may be null.
const char* NameIn(const std::vector<const ProfileReport*>& runs, const Classifier& classifier)
{
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (const ClassifierStats& row : (*run)->classifiers) {
            if (row.classifier == classifier && !row.name.empty()) {
                return row.name.c_str();
            }
        }
    }
    return "";
}

// Both runs need a capture time. Runs 90 minutes apart give 1.5.
double HoursBetween(const ProfileReport& from, const ProfileReport& to)
{
    return std::chrono::duration<double, std::ratio<3600>>(*to.capturedAt - *from.capturedAt).count();
}

}  // namespace

RunsSpan SpanOfRuns(const std::vector<const ProfileReport*>& runsOfWorld)
{
    const std::vector<const ProfileReport*> timed = Timed(runsOfWorld);
    if (timed.empty()) {
        return {};
    }
    return {timed.size(), HoursBetween(*timed.front(), *timed.back())};
}

std::vector<WatchRankRow> RankingFromRuns(const std::vector<const ProfileReport*>& runsOfWorld)
{
    const std::vector<const ProfileReport*> timed = Timed(runsOfWorld);
    const ByClassifier<double> growth = AgentGrowthFromRuns(timed);
    // With no timed runs there must be no growth either, since front and back below need an
    // element.
    if (growth.empty()) {
        return {};
    }
    const double span = HoursBetween(*timed.front(), *timed.back());
    std::vector<WatchRankRow> rows;
    rows.reserve(growth.size());
    for (const auto& [classifier, perHour] : growth) {
        WatchRankRow row;
        row.classifier = classifier;
        row.name = NameIn(timed, classifier);
        const double newest = AgentsIn(*timed.back(), classifier);
        // Starts below any count, so the first older run sets it. The loop stops short of the
        // newest run, which is then held against this peak.
        double before = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < timed.size(); ++i) {
            before = std::max(before, AgentsIn(*timed[i], classifier));
        }
        // Clamped before the cast, since converting a double outside the int32 range is undefined.
        row.agents = static_cast<std::int32_t>(std::clamp(std::round(newest), 0.0, 2'147'483'647.0));
        row.growth.perHour = perHour;
        row.growth.points = timed.size();
        row.growth.spanHours = span;
        row.growth.known = true;
        // Counts of 10, 30 and 25 don't qualify even with a positive growth, because 25 is below
        // the earlier peak of 30. A newest count equal to the peak doesn't qualify either.
        row.growth.growsSteadily = perHour > 0.0 && newest > before;
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const WatchRankRow& a, const WatchRankRow& b) {
        // false sorts before true, so both parts are negated: a steady 5 an hour comes before an
        // unsteady 40, and within each group the fastest is first.
        return std::make_tuple(!a.growth.growsSteadily, -a.growth.perHour) <
               std::make_tuple(!b.growth.growsSteadily, -b.growth.perHour);
    });
    return rows;
}

std::vector<AgentCountSeries> AgentCountsFromRuns(const std::vector<const ProfileReport*>& runsOfWorld)
{
    const std::vector<const ProfileReport*> timed = Timed(runsOfWorld);
    if (timed.size() < 2) {
        return {};
    }
    // Serves as a set; the bool is never read. Collecting the classifiers of all runs first gives
    // each series a sample for every timed run, so the series have equal lengths.
    ByClassifier<bool> listed;
    for (const ProfileReport* run : timed) {
        for (const ClassifierStats& row : run->classifiers) {
            listed[row.classifier] = true;
        }
    }
    std::vector<AgentCountSeries> all;
    all.reserve(listed.size());
    for (const auto& entry : listed) {
        AgentCountSeries series{entry.first, NameIn(timed, entry.first), {}, AgentCountSource::Runs};
        for (const ProfileReport* run : timed) {
            // Times count from the oldest timed run, whose own sample is at 0 ms.
            const auto at =
                std::chrono::duration_cast<std::chrono::milliseconds>(*run->capturedAt - *timed.front()->capturedAt);
            series.samples.push_back({at, std::llround(AgentsIn(*run, entry.first))});
        }
        all.push_back(std::move(series));
    }
    return all;
}

std::string FromRunsText(const RunsSpan& span)
{
    char buffer[96];
    const double minutes = span.hours * 60.0;
    // 1.2 hours read as "72 min", 30 hours as "30 h" and 72 hours as "3 days".
    if (minutes < 90.0) {
        std::snprintf(buffer, sizeof buffer, "from %zu runs in History over %.0f min", span.runs, minutes);
    } else if (span.hours < 48.0) {
        std::snprintf(buffer, sizeof buffer, "from %zu runs in History over %.0f h", span.runs, span.hours);
    } else {
        std::snprintf(buffer, sizeof buffer, "from %zu runs in History over %.0f days", span.runs, span.hours / 24.0);
    }
    return buffer;
}

GrowthChoice ChooseGrowth(const WatchSeries* watch, const std::string& shownWorld,
                          const std::vector<const ProfileReport*>& runsOfWorld)
{
    GrowthChoice choice;
    // An empty world name never matches; otherwise a watch and a report that both lack one would
    // pass for the same world.
    if (watch != nullptr && !shownWorld.empty() && watch->World() == shownWorld) {
        for (const WatchRankRow& row : watch->Ranking()) {
            if (row.growth.known) {
                choice.perHour.emplace(row.classifier, row.growth.perHour);
            }
        }
        // A watch whose rows have no known growth yet falls through to the runs.
        if (!choice.perHour.empty()) {
            choice.source = GrowthSource::Watch;
            choice.tooltip = "How many agents this classifier gains (or loses) an hour, from the watch of this world "
                             "running now: its counts over the last hour. A classifier that keeps growing piles up "
                             "and slows the world over time.";
            return choice;
        }
    }
    choice.perHour = AgentGrowthFromRuns(runsOfWorld);
    if (choice.perHour.empty()) {
        return choice;
    }
    choice.source = GrowthSource::History;
    choice.tooltip = "How many agents this classifier gains (or loses) an hour, " +
                     FromRunsText(SpanOfRuns(runsOfWorld)) +
                     " (their agent counts at their capture times). A classifier that keeps growing piles up and "
                     "slows the world over time. While a watch of this world runs, the figures come from it.";
    return choice;
}

}  // namespace Orvanta
