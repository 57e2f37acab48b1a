#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Figures over several profile runs of one world: each classifier's middle
// value and how much it varies from run to run.
//
// The spread is the median absolute deviation (MAD): the median of the
// distances of the runs from their median. It is robust: one disturbed run (a
// save, a window dragged about, another program busy) moves it little, while it
// would stretch a range or a standard deviation. The interquartile range says
// much the same for large samples, but from the three to ten runs a player
// makes it depends on the interpolation rule and is then little more than the
// range. With two runs the MAD is half their range: each run lies that far from
// the median. The range itself is kept too (low and high).

namespace Orvanta {

struct SampleSummary {
    std::size_t count = 0;  // values summarised
    double median = 0.0;
    double spread = 0.0;  // median absolute deviation; 0 for a single value
    double low = 0.0;
    double high = 0.0;
};

// The summary of the finite values among these; empty when there is none.
std::optional<SampleSummary> Summarise(std::vector<double> values);

// One classifier across the runs. Rows are matched by classifier, and a
// classifier listed twice in a report is matched in order (its first row with
// the first rows of the other runs, and so on), as a comparison matches them.
//
// The profiler lists the classifiers of living agents only, so a classifier
// that a run doesn't list had no agents at its end: it cost nothing that the
// run could show. Such a run counts as 0 in the time, share and count figures,
// as a comparison counts the missing side; presentIn tells how many runs
// listed it, so that a view can say "in 3 of 5 runs".
struct ClassifierRuns {
    Classifier classifier;
    std::int32_t occurrence = 0;  // 0 for a classifier's first row in a report, 1 for its second...
    std::string name;             // from the newest run that lists it
    std::size_t presentIn = 0;    // runs that list it
    // Time per tick (base ticks) in each run, oldest first; empty for a run
    // that doesn't list it.
    std::vector<std::optional<double>> timePerTick;

    // Over every run (absent ones as 0); empty when no run has a finite figure.
    std::optional<SampleSummary> time;        // base ticks per tick
    std::optional<SampleSummary> agentShare;  // % of agent work
    std::optional<SampleSummary> agentCount;  // over the runs with a count (absent ones as 0)
};

struct RunStatistics {
    std::size_t runs = 0;
    // The newest run's classifiers in its order, then those only older runs
    // list, newest first.
    std::vector<ClassifierRuns> classifiers;
    std::optional<SampleSummary> pace;       // average PACE
    std::optional<SampleSummary> agentTime;  // total agent time, base ticks per tick

    bool Repeated() const { return runs >= 2; }
    // The entry of a classifier's row, or nullptr.
    const ClassifierRuns* Find(const Classifier& classifier, std::int32_t occurrence = 0) const;

private:
    friend RunStatistics ComputeRunStatistics(const std::vector<const ProfileReport*>& runs);
    std::vector<std::size_t> byKey;  // indices into classifiers, ordered by classifier and occurrence
};

// The statistics of runs given oldest first; null pointers are skipped.
RunStatistics ComputeRunStatistics(const std::vector<const ProfileReport*>& runs);

}  // namespace Orvanta
