#pragma once

#include "diagnosis/RunChanges.h"
#include "report/ProfileReport.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// What is wrong with a world's performance, in plain words: findings drawn
// from one or more profile reports, a baseline to compare with, and the watch
// data of agent counts and timers when a caller has them.

namespace Orvanta {

enum class FindingKind {
    DominantClassifier,   // one classifier takes most of the agents' time, or of the tick budget
    TimeElsewhere,        // PACE well above the agents' share: the time goes to other work
    ChangeSinceBaseline,  // a change in time per tick larger than run-to-run noise
    PilingUp,             // a classifier's agents keep growing in number
    TimerEveryTick,       // a classifier's agents run their timer script every tick
};

// What the player can do about a finding; the views map each to a command.
enum class FindingAction {
    ShowScripts,              // show the classifier's scripts
    Pause,                    // pause the classifier's agents
    Kill,                     // delete the classifier's agents from the world
    SlowTimer,                // make the classifier's timers run less often
    MeasureWithoutRendering,  // profile again with the world's drawing switched off, then on again
    RepeatRuns,               // profile again with repetitions, to know the noise
};

// A stable identifier of an action ("show-scripts", "pause", "kill",
// "slow-timer", "measure-without-rendering", "repeat-runs").
const char* FindingActionId(FindingAction action);

struct Finding {
    FindingKind kind = FindingKind::DominantClassifier;
    std::vector<Classifier> classifiers;  // those concerned; empty for the world as a whole
    double cost = 0.0;                    // share of the tick budget at stake (1.0 = all of it): the order
    Certainty certainty = Certainty::Uncertain;
    std::string certaintyReason;         // why that sure, one sentence
    std::string title;                   // UTF-8, one line
    std::string evidence;                // UTF-8, a few sentences with the figures
    std::vector<FindingAction> actions;  // most fitting first
};

// A count of a classifier's agents at one moment of a watch.
struct AgentCountSample {
    std::chrono::milliseconds at{0};  // from any fixed start
    std::int64_t count = 0;
};

// Where a classifier's agent counts come from: the polls of a watch (every
// few seconds, the last hour of them), or the runs of the world kept in
// History (one count per run).
enum class AgentCountSource { Watch, Runs };

// A classifier's agent counts over a watch, in any order.
struct AgentCountSeries {
    Classifier classifier;
    std::string name;
    std::vector<AgentCountSample> samples;
    AgentCountSource source = AgentCountSource::Watch;
};

// How many of a classifier's agents have a timer of each rate.
struct TimerRateBucket {
    std::int32_t ticksBetween = 0;  // the timer's rate in ticks; 0 (or less) for no timer
    std::int64_t agents = 0;
};

struct TimerRates {
    Classifier classifier;
    std::string name;
    std::vector<TimerRateBucket> buckets;
};

struct FindingsInput {
    // The current state: one report or repeated runs of the world, oldest first.
    std::vector<const ProfileReport*> runs;
    // The baseline's runs; empty for no comparison.
    std::vector<const ProfileReport*> baselineRuns;
    std::vector<AgentCountSeries> agentCounts;  // optional watch data
    std::vector<TimerRates> timerRates;         // optional watch data
};

// The thresholds of the kinds, as shares of the tick budget (1.0 = all of it)
// or of the agents' time.
//
// A classifier takes "most" when it has more than half: of the agents' time
// (and then at least a tenth of the tick budget, as less than that the game
// wouldn't miss), or of the whole tick budget.
inline constexpr double kMostOfAgents = 0.5;
inline constexpr double kDominantFloor = 0.10;
inline constexpr double kMostOfBudget = 0.5;
// A share this far above its threshold can't be a fluke of one run.
inline constexpr double kClearlyMost = 0.75;
// PACE above 1.1 means ticks take a tenth longer than they may (readings near
// 1.0 wobble around it); the agents' share is "small" below half of PACE, so
// that more of the tick goes elsewhere than to them.
inline constexpr double kSlowPace = 1.1;
inline constexpr double kAgentsPartOfPace = 0.5;
// A pile-up: at least this many samples, a rise of at least 10 agents and a
// quarter of the first count, three quarters of the changes upward, and the
// last count near the highest (still up, not a past spike).
inline constexpr std::size_t kPileUpSamples = 4;
inline constexpr std::int64_t kPileUpGrowth = 10;
inline constexpr double kPileUpRelativeGrowth = 0.25;
inline constexpr double kPileUpRisingSteps = 0.75;
inline constexpr double kPileUpNearPeak = 0.9;
// Sure of a pile-up: a watch's counts over at least 45 minutes (most of the
// hour the watch keeps) that rose at nearly every step; counts over a shorter
// time, or with more falls, make it likely; fewer than six, uncertain.
inline constexpr std::size_t kPileUpFewSamples = 6;
inline constexpr std::chrono::minutes kPileUpSureSpan{45};
inline constexpr double kPileUpSureFalls = 0.1;
// Timers every tick matter when most of a classifier's timed agents have them
// and the classifier costs a hundredth of the tick budget, or 20 agents do.
inline constexpr double kEveryTickPart = 0.5;
inline constexpr double kEveryTickCost = 0.01;
inline constexpr std::int64_t kEveryTickAgents = 20;

// Every finding, most costly first (equal costs in the order of the kinds
// above, then by classifier). Nothing at all without runs.
std::vector<Finding> FindFindings(const FindingsInput& input);

// The kinds' rules on their own, for callers and tests that have the parts.
std::vector<Finding> FindDominantClassifiers(const RunStatistics& runs);
std::vector<Finding> FindTimeElsewhere(const RunStatistics& runs);
std::vector<Finding> FindChanges(const RunStatistics& baseline, const RunStatistics& current);
std::vector<Finding> FindPileUps(const std::vector<AgentCountSeries>& series, const RunStatistics& runs);
std::vector<Finding> FindEveryTickTimers(const std::vector<TimerRates>& timers, const RunStatistics& runs);

// Orders findings most costly first, as FindFindings does.
void SortFindings(std::vector<Finding>& findings);

// How a classifier is named in the findings' texts: "Bee (2 15 1000)", or
// "classifier 2 15 1000" without a name.
std::string ClassifierText(const Classifier& classifier, const std::string& name);

}  // namespace Orvanta
