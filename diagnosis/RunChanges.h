#pragma once

#include "diagnosis/RunStatistics.h"
#include "report/ReportDiff.h"

#include <cstdint>
#include <string>
#include <vector>

// Whether a figure changed between a baseline and a new measurement by more
// than runs of the same world differ from each other.
//
// With repeated runs on either side the noise is the larger of the two sides'
// spreads (median absolute deviations), and a change counts when it exceeds
// three of them: for noise of the usual bell shape one MAD is about two thirds
// of a standard deviation, so three are about two, which a run rarely strays by
// at random. Small floors stay (0.1 points of the tick budget, 5% of the
// figure), since runs that happen to agree exactly would otherwise make any
// difference a change.
//
// With one run on each side the noise is unknown. A change then counts only
// when it is above 0.5 points of the tick budget and 25% of the larger of the
// two figures: a classifier that costs a fraction of a percent jitters by half
// its size between runs (a few timer readings, an update more or less), and
// whole runs on a desktop machine differ by some ten percent.

namespace Orvanta {

enum class Certainty { Certain, Likely, Uncertain };

// The thresholds above, in base ticks per tick (0.001 is 0.1 points of the
// tick budget) and as fractions of a figure.
inline constexpr double kNoiseSpreads = 3.0;
inline constexpr double kRepeatedAbsoluteFloor = 0.001;
inline constexpr double kRepeatedRelativeFloor = 0.05;
inline constexpr double kSingleAbsoluteFloor = 0.005;
inline constexpr double kSingleRelativeFloor = 0.25;
// A change from single runs of twice its threshold (a figure that doubled or
// halved, and by more than a point) is called likely rather than uncertain.
inline constexpr double kSingleLikelyFactor = 2.0;

struct ChangeVerdict {
    bool real = false;                           // larger than the noise
    Certainty certainty = Certainty::Uncertain;  // how sure a real change is; Uncertain when not real
    std::string reason;                          // a short sentence for players
    double change = 0.0;                         // current median minus baseline median
    double threshold = 0.0;                      // what a change had to exceed to count
};

// The verdict on a figure summarised over the baseline's runs and the current
// runs. The reason names the runs ("3 and 5 runs") and the spread, in points
// of the tick budget, so it suits figures in base ticks per tick.
ChangeVerdict JudgeChange(const SampleSummary& baseline, const SampleSummary& current);

// One classifier's change in time per tick between two groups of runs.
struct RunChange {
    Classifier classifier;
    std::int32_t occurrence = 0;
    std::string name;                    // the current runs' name, else the baseline's
    ChangeKind kind = ChangeKind::Both;  // New: no baseline run lists it; Gone: no current run does
    double baseline = 0.0;               // medians, base ticks per tick
    double current = 0.0;
    ChangeVerdict verdict;
};

// Every classifier of either group with its verdict, in the current runs'
// order, then the gone ones in the baseline's; a classifier without a finite
// time on a side is left out.
std::vector<RunChange> CompareRuns(const RunStatistics& baseline, const RunStatistics& current);

}  // namespace Orvanta
