#pragma once

#include "diagnosis/Findings.h"
#include "report/ProfileReport.h"
#include "views/logic/TableRunColumns.h"
#include "views/logic/WatchSeries.h"

#include <cstddef>
#include <string>
#include <vector>

// What piles up in a world from the two places that count its agents over
// time: a watch (a count every few seconds) and History's runs of the world
// (a count per run), and the rule that picks one of them for the table's
// Growth/h column.

namespace Orvanta {

// The runs among runsOfWorld that have a capture time, and the hours from the
// first of them to the last.
struct RunsSpan {
    std::size_t runs = 0;
    double hours = 0.0;
};
RunsSpan SpanOfRuns(const std::vector<const ProfileReport*>& runsOfWorld);

// The Watch page's ranking from runs of one world (oldest first): each
// classifier's agents in the newest run and its growth per hour over the runs
// as the table's Growth/h has it (AgentGrowthFromRuns). A classifier piles up
// when it grows and has more agents in the newest run than in any before.
// Those that pile up first, then by growth, fastest first. Empty when the
// runs give no growth.
std::vector<WatchRankRow> RankingFromRuns(const std::vector<const ProfileReport*>& runsOfWorld);

// Each classifier's agent counts over runs of one world, one a run with a
// capture time (a run without the classifier had none of it), for the
// findings. Empty for fewer than two such runs.
std::vector<AgentCountSeries> AgentCountsFromRuns(const std::vector<const ProfileReport*>& runsOfWorld);

// Which counts a ranking or a growth figure comes from, as the pages say it:
// "from the watch, last hour", "from 5 runs in History over 2 h".
inline constexpr const char* kFromTheWatch = "from the watch, last hour";
std::string FromRunsText(const RunsSpan& span);

enum class GrowthSource { None, Watch, History };

struct GrowthChoice {
    GrowthSource source = GrowthSource::None;
    ByClassifier<double> perHour;
    std::string tooltip;  // the Growth/h header's, saying where the figures come from
};

// The table's Growth/h for the shown report's world. A running watch of that
// world whose counts give growth figures has the column: its counts are many
// and recent. Otherwise History's runs of the world do (AgentGrowthFromRuns);
// with neither there is no column. watch is the running watch's series, or
// null without one; shownWorld is the shown report's world (its source).
GrowthChoice ChooseGrowth(const WatchSeries* watch, const std::string& shownWorld,
                          const std::vector<const ProfileReport*>& runsOfWorld);

}  // namespace Orvanta
