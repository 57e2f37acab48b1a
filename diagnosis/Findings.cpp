/*
 * Turns measurements of a world's agents into findings a user can read: a title, evidence, a
 * certainty with its reason, a cost and suggested actions. FindFindings condenses the runs into
 * statistics, hands them to the detectors for dominance, time outside the agents, changes since a
 * baseline, growing counts and every-tick timers, and sorts what they return. The detectors don't
 * depend on one another's results. Costs are fractions of the tick budget, so 0.25 is a quarter of
 * it, which lets findings of different kinds be ranked together.
 */
#include "diagnosis/Findings.h"

#include "report/KillEligibility.h"
#include "report/ReportDiffText.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Orvanta {

namespace {

// "12.3%" of the tick budget for a figure in base ticks.
std::string Budget(double baseTicks)
{
    return FormatFigure("%.1f%%", 100.0 * baseTicks);
}

// Unlike Budget, takes a figure that is already a percentage, as agent shares are: 62.5 gives
// "62.5%", where Budget needs 0.625.
std::string Percent(double percent)
{
    return FormatFigure("%.1f%%", percent);
}

// For the start of a sentence: without a name the word "Classifier" is capitalised, which
// ClassifierText doesn't do.
std::string Subject(const Classifier& classifier, const std::string& name)
{
    return name.empty() ? "Classifier " + classifier.ToString() : ClassifierText(classifier, name);
}

// Empty for a single run, where speaking of a median would mislead. The leading space lets callers
// append it directly.
std::string OfRuns(std::size_t runs)
{
    return runs >= 2 ? " (the median of " + std::to_string(runs) + " runs)" : std::string();
}

// The actions that change a classifier's agents are offered only where the
// kill commands allow them: not for wildcards, creatures or the pointer.
std::vector<FindingAction> AgentActions(const Classifier& classifier, std::vector<FindingAction> wanted)
{
    if (!IsKillEligible(classifier)) {
        // Showing scripts changes nothing in the world, so it stays on offer for every classifier.
        // The order of the actions that remain is kept.
        std::erase_if(wanted, [](FindingAction a) { return a != FindingAction::ShowScripts; });
    }
    return wanted;
}

// The classifier's median cost for ranking and thresholds. One that wasn't measured counts as 0,
// and so does a negative median, so the result can be compared without further checks.
double CostNow(const RunStatistics& runs, const Classifier& classifier)
{
    const ClassifierRuns* entry = runs.Find(classifier);
    return entry != nullptr && entry->time ? std::max(entry->time->median, 0.0) : 0.0;
}

// An optional last sentence for the evidence. It is empty when the classifier has no measured
// time, so that a missing figure isn't shown as 0%.
std::string CostSentence(const RunStatistics& runs, const Classifier& classifier)
{
    const ClassifierRuns* entry = runs.Find(classifier);
    if (entry == nullptr || !entry->time) {
        return {};
    }
    return " Its agents take " + Budget(entry->time->median) + " of the tick budget" + OfRuns(runs.runs) + ".";
}

// The unit changes at 90 rather than 60, so that short spans keep their detail: 80 s reads "80
// seconds", 100 s "2 minutes" and 5400 s "1.5 hours".
std::string Duration(std::chrono::milliseconds span)
{
    const double seconds = static_cast<double>(span.count()) / 1000.0;
    if (seconds < 90.0) {
        return FormatFigure("%.0f seconds", seconds);
    }
    if (seconds < 90.0 * 60.0) {
        return FormatFigure("%.0f minutes", seconds / 60.0);
    }
    return FormatFigure("%.1f hours", seconds / 3600.0);
}

// The median of the slopes between every two samples (Theil and Sen's
// estimate), in agents per millisecond: one odd count moves it little. Long
// series are thinned to 200 evenly spread samples first.
double MedianSlope(const std::vector<AgentCountSample>& samples)
{
    std::vector<AgentCountSample> thinned;
    const std::size_t n = samples.size();
    const std::size_t keep = std::min<std::size_t>(n, 200);
    for (std::size_t i = 0; i < keep; ++i) {
        // Spreads the picks evenly from the first sample to the last. With 1000 samples, i = 0, 1
        // and 199 take 0, 5 and 999; with 200 or fewer, every sample is taken. A single sample
        // would divide by zero, hence the special case.
        thinned.push_back(samples[keep == 1 ? 0 : i * (n - 1) / (keep - 1)]);
    }
    std::vector<double> slopes;
    for (std::size_t i = 0; i < thinned.size(); ++i) {
        // Every pair is compared, so the work grows with the square of the samples. The limit of
        // 200 keeps it to at most 19,900 slopes. The samples must be in time order, which
        // FindPileUps sees to.
        for (std::size_t j = i + 1; j < thinned.size(); ++j) {
            const auto dt = (thinned[j].at - thinned[i].at).count();
            // Two counts taken at the same moment have no slope and would divide by zero.
            if (dt > 0) {
                slopes.push_back(static_cast<double>(thinned[j].count - thinned[i].count) / static_cast<double>(dt));
            }
        }
    }
    const std::optional<SampleSummary> summary = Summarise(std::move(slopes));
    // Without a usable pair the slope is 0, which FindPileUps doesn't take for growth.
    return summary ? summary->median : 0.0;
}

// "+40 an hour" for a rate in agents per millisecond.
std::string PerHourText(double perMillisecond)
{
    // An hour has 3.6 million milliseconds: a rate of 0.00001 reads "+36 an hour", and 0.000001
    // reads "+3.6 an hour". The decimal is kept for small rates, where rounding would hide too
    // much.
    const double perHour = perMillisecond * 3'600'000.0;
    return std::fabs(perHour) >= 10.0 ? FormatFigure("%+.0f an hour", perHour) : FormatFigure("%+.1f an hour", perHour);
}

// Where the counts were taken, as the evidence says it.
std::string CountsOrigin(const AgentCountSeries& series, std::size_t samples, std::chrono::milliseconds span)
{
    if (series.source == AgentCountSource::Runs) {
        return " over " + std::to_string(samples) + " runs of this world in History (" + Duration(span) + ")";
    }
    return " in the last " + Duration(span) + " of the watch (" + std::to_string(samples) + " counts)";
}

// How sure a pile-up is: a watch's steady rise over most of an hour is sure;
// a shorter one, a rise with falls, or History's few runs make it likely;
// a handful of counts, uncertain.
void JudgePileUp(const AgentCountSeries& series, std::size_t samples, std::size_t downs, std::chrono::milliseconds span,
                 Finding& finding)
{
    const bool watched = series.source == AgentCountSource::Watch;
    // Tested first, because with this few counts neither a long span nor the lack of falls can
    // make the finding surer.
    if (samples < kPileUpFewSamples) {
        finding.certainty = Certainty::Uncertain;
        finding.certaintyReason = watched
                                      ? "Only " + std::to_string(samples) + " counts so far; watch longer to be sure."
                                      : "Only " + std::to_string(samples) +
                                            " runs of this world in History; Profile > Watch counts its agents "
                                            "every few seconds.";
        return;
    }
    // Falls are measured against the steps between counts, one fewer than the counts: 21 samples
    // make 20 steps.
    const bool fewFalls = static_cast<double>(downs) <= kPileUpSureFalls * static_cast<double>(samples - 1);
    // Certain takes all three: counts from a watch, few falls and a long enough span. What fails
    // here becomes Likely, and the branches below name the first condition that was missing.
    if (watched && fewFalls && span >= kPileUpSureSpan) {
        finding.certainty = Certainty::Certain;
        finding.certaintyReason =
            downs == 0 ? "The count rose at every poll of the watch over " + Duration(span) + " and never fell."
                       : "The count rose steadily over " + Duration(span) + " of the watch.";
        return;
    }
    finding.certainty = Certainty::Likely;
    if (!watched) {
        finding.certaintyReason = downs == 0 ? "The count rose from each run to the next; a watch tells it for sure."
                                             : "The count rose over most of the runs; a watch tells it for sure.";
    } else if (span < kPileUpSureSpan) {
        finding.certaintyReason = "The count rose over " + Duration(span) + " of the watch; an hour of it makes sure.";
    } else {
        // The source and the span are both good enough by now, so the falls are what kept it from
        // being certain.
        finding.certaintyReason = "The count rose at most polls of the watch, and fell at some.";
    }
}

}  // namespace

const char* FindingActionId(FindingAction action)
{
    switch (action) {
    case FindingAction::ShowScripts:
        return "show-scripts";
    case FindingAction::Pause:
        return "pause";
    case FindingAction::Kill:
        return "kill";
    case FindingAction::SlowTimer:
        return "slow-timer";
    case FindingAction::MeasureWithoutRendering:
        return "measure-without-rendering";
    case FindingAction::RepeatRuns:
        return "repeat-runs";
    }
    // Reached for a value that none of the cases names.
    return "";
}

// The form used inside a sentence. The numbers follow the name in brackets, so that two
// classifiers sharing a name can be told apart.
std::string ClassifierText(const Classifier& classifier, const std::string& name)
{
    if (name.empty()) {
        return "classifier " + classifier.ToString();
    }
    return name + " (" + classifier.ToString() + ")";
}

// Reports a classifier in either of two cases: its agents use more than the set part of the tick
// budget, or they take most of the agents' time and cost enough to matter. The median decides
// whether it is told; the spread of the runs, or the margin in a single run, decides how sure it
// is.
std::vector<Finding> FindDominantClassifiers(const RunStatistics& runs)
{
    std::vector<Finding> findings;
    for (const ClassifierRuns& entry : runs.classifiers) {
        // Both figures are used in the tests and the texts, so a classifier lacking either can't
        // be judged.
        if (!entry.time || !entry.agentShare) {
            continue;
        }
        const SampleSummary& time = *entry.time;
        const SampleSummary& share = *entry.agentShare;
        const bool ofBudget = time.median > kMostOfBudget;
        // Shares are percentages while the limits are fractions, hence the factor of 100. The
        // floor keeps out big shares of very little: 90% of agents that together take 1% of the
        // budget is a cost of just 0.009.
        const bool ofAgents = share.median > 100.0 * kMostOfAgents && time.median >= kDominantFloor;
        if (!ofBudget && !ofAgents) {
            continue;
        }
        Finding finding;
        finding.kind = FindingKind::DominantClassifier;
        finding.classifiers = {entry.classifier};
        finding.cost = time.median;
        const std::string subject = Subject(entry.classifier, entry.name);
        // When both cases hold, the budget is the one told, being the stronger statement; the
        // share then appears in its evidence.
        if (ofBudget) {
            finding.title = subject + " takes most of the tick budget";
            finding.evidence =
                "Its agents took " + Budget(time.median) +
                " of the tick budget (the time one tick may take at normal game speed)" + OfRuns(runs.runs) + ", and " +
                Percent(share.median) +
                " of all the time spent on agents. That leaves less than half of each tick for everything else.";
        } else {
            finding.title = subject + " takes most of the agents' time";
            finding.evidence = "Its agents took " + Percent(share.median) + " of the time spent on agents" +
                               OfRuns(runs.runs) + ": " + Budget(time.median) +
                               " of the tick budget, the time one tick may take at normal game speed.";
        }
        // Puts the lowest figures to the test that the medians passed. If even those pass, every
        // run did; if not, the median holds but some run disagrees.
        const bool everyRun =
            ofBudget ? time.low > kMostOfBudget : share.low > 100.0 * kMostOfAgents && time.low >= kDominantFloor;
        // Used for a single run, which has no spread to judge by. The figure must then pass a
        // higher limit, so that ordinary variation between runs is unlikely to undo the finding.
        const bool clear = ofBudget ? time.median >= kClearlyMost : share.median >= 100.0 * kClearlyMost;
        if (runs.Repeated()) {
            finding.certainty = everyRun ? Certainty::Certain : Certainty::Likely;
            finding.certaintyReason = everyRun ? "So it was in every one of the " + std::to_string(runs.runs) + " runs."
                                               : "So it was in the middle of the " + std::to_string(runs.runs) +
                                                     " runs, but not in every one.";
        } else {
            finding.certainty = clear ? Certainty::Certain : Certainty::Likely;
            finding.certaintyReason = clear ? "Measured, and far above half: one run is enough to tell."
                                            : "Measured in one run; another run may differ a little.";
        }
        finding.actions =
            AgentActions(entry.classifier, {FindingAction::ShowScripts, FindingAction::Pause, FindingAction::Kill});
        findings.push_back(std::move(finding));
    }
    return findings;
}

// Reports a slow game whose agents explain too little of the slowness. Gives at most one finding,
// and none when the pace or the agents' time wasn't measured.
std::vector<Finding> FindTimeElsewhere(const RunStatistics& runs)
{
    if (!runs.pace || !runs.agentTime) {
        return {};
    }
    const double pace = runs.pace->median;
    const double agents = std::max(runs.agentTime->median, 0.0);
    // Written as negated comparisons so that a NaN, for which every comparison is false, ends here
    // without a finding.
    if (!(pace > kSlowPace) || !(agents < kAgentsPartOfPace * pace)) {
        return {};
    }
    Finding finding;
    finding.kind = FindingKind::TimeElsewhere;
    // What the agents don't account for: a pace of 1.5 with agents at 0.3 leaves 1.2, shown as
    // 120.0% of the tick budget. It can exceed 100% because a slow tick takes longer than its
    // budget.
    finding.cost = pace - agents;
    finding.title = "Most of each tick goes to work other than the agents";
    finding.evidence =
        "The average PACE is " + FormatFigure("%.2fx", pace) + OfRuns(runs.runs) + ": a tick took " +
        FormatFigure("%.2f", pace) +
        " times as long as it may at the game's speed, so the game runs slower than it should. PACE counts "
        "everything the engine does in a tick. The agents took only " +
        Budget(agents) + " of the tick budget, so about " + Budget(pace - agents) +
        " went to other work: drawing the world, sound and the engine's own upkeep. Measuring again with the "
        "drawing switched off shows how much of it is drawing.";
    // Never Certain, however many runs there are, because the two figures may rest on different
    // game speeds.
    finding.certainty = Certainty::Likely;
    finding.certaintyReason = "PACE is measured against the game's current speed and the agents' times against "
                              "normal speed, so the split is exact only at normal speed.";
    finding.actions = {FindingAction::MeasureWithoutRendering};
    return {finding};
}

// Compares two sets of runs, first classifier by classifier and then for the agents as a whole.
// CompareRuns and JudgeChange decide what is real and how certain; this method words it and
// chooses the actions.
std::vector<Finding> FindChanges(const RunStatistics& baseline, const RunStatistics& current)
{
    std::vector<Finding> findings;
    double largestClassifierChange = 0.0;
    for (const RunChange& change : CompareRuns(baseline, current)) {
        // Differences not judged real are dropped here, and don't count towards the largest change
        // either.
        if (!change.verdict.real) {
            continue;
        }
        Finding finding;
        finding.kind = FindingKind::ChangeSinceBaseline;
        finding.classifiers = {change.classifier};
        // The size of the change, not the present cost, so a saving ranks as high as an equally
        // large rise.
        finding.cost = std::fabs(change.verdict.change);
        finding.certainty = change.verdict.certainty;
        finding.certaintyReason = change.verdict.reason;
        // Kept for the check of the agents' total after the loop.
        largestClassifierChange = std::max(largestClassifierChange, finding.cost);
        const std::string subject = Subject(change.classifier, change.name);
        const bool rise = change.verdict.change > 0.0;
        switch (change.kind) {
        case ChangeKind::New:
            finding.title = subject + " is new since the baseline";
            finding.evidence =
                "Its agents take " + Budget(change.current) + " of the tick budget now; the baseline had none of them.";
            break;
        case ChangeKind::Gone:
            finding.title = subject + " is gone since the baseline";
            finding.evidence = "Its agents took " + Budget(change.baseline) +
                               " of the tick budget in the baseline; now there are none.";
            break;
        case ChangeKind::Both:
            finding.title = subject + (rise ? " costs more than in the baseline" : " costs less than in the baseline");
            // The difference is given in percentage points: from 0.10 to 0.15 of the budget reads
            // "+5.0 points", not a rise of 50%.
            finding.evidence = "Its agents took " + Budget(change.baseline) +
                               " of the tick budget in the baseline and " + Budget(change.current) + " now (" +
                               FormatFigure("%+.1f", 100.0 * change.verdict.change) + " points).";
            break;
        }
        if (current.Repeated() || baseline.Repeated()) {
            finding.evidence += " The figures are medians of the runs on each side.";
        }
        // More runs are suggested ahead of the other actions, as an uncertain change should be
        // confirmed before anything is done about it.
        if (finding.certainty == Certainty::Uncertain) {
            finding.actions.push_back(FindingAction::RepeatRuns);
        }
        // Pausing or killing is offered just for what became dearer. A classifier that got cheaper
        // or is gone needs no remedy.
        if (rise) {
            for (const FindingAction action : AgentActions(
                     change.classifier, {FindingAction::ShowScripts, FindingAction::Pause, FindingAction::Kill})) {
                finding.actions.push_back(action);
            }
        }
        findings.push_back(std::move(finding));
    }

    // The agents together: small changes of many classifiers, each within the
    // noise, can add up to one that isn't. Told only when no single
    // classifier's change makes up half of it.
    if (baseline.agentTime && current.agentTime) {
        const ChangeVerdict verdict = JudgeChange(*baseline.agentTime, *current.agentTime);
        // Ten classifiers that each rise by 0.01, none judged real, leave the largest at 0, so a
        // real total of +0.10 is told. Had one of them really risen by 0.06, that is over half of
        // the total, and its own finding already tells the story.
        if (verdict.real && largestClassifierChange < 0.5 * std::fabs(verdict.change)) {
            const bool rise = verdict.change > 0.0;
            // Names no classifier, because it concerns all of them; SortFindings allows for the
            // empty list.
            Finding finding;
            finding.kind = FindingKind::ChangeSinceBaseline;
            finding.cost = std::fabs(verdict.change);
            finding.certainty = verdict.certainty;
            finding.certaintyReason = verdict.reason;
            finding.title = rise ? "The agents together cost more than in the baseline"
                                 : "The agents together cost less than in the baseline";
            finding.evidence = "All agents took " + Budget(baseline.agentTime->median) +
                               " of the tick budget in the baseline and " + Budget(current.agentTime->median) +
                               " now (" + FormatFigure("%+.1f", 100.0 * verdict.change) +
                               " points), spread over many classifiers: no one of them changed that much alone.";
            if (verdict.certainty == Certainty::Uncertain) {
                finding.actions.push_back(FindingAction::RepeatRuns);
            }
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

// Looks for classifiers whose agents keep growing in number. A series must pass all the tests on
// growth, direction and final height before it is told, and JudgePileUp then rates how sure it is.
std::vector<Finding> FindPileUps(const std::vector<AgentCountSeries>& allSeries, const RunStatistics& runs)
{
    std::vector<Finding> findings;
    for (const AgentCountSeries& series : allSeries) {
        // A copy, because the tests below need time order and the input can't be changed.
        std::vector<AgentCountSample> samples = series.samples;
        std::stable_sort(samples.begin(), samples.end(),
                         [](const AgentCountSample& a, const AgentCountSample& b) { return a.at < b.at; });
        // Too few counts can't show a trend, and a series whose counts all share one moment has no
        // span to measure a rate over.
        if (samples.size() < kPileUpSamples || samples.back().at <= samples.front().at) {
            continue;
        }
        const std::int64_t first = samples.front().count;
        const std::int64_t last = samples.back().count;
        std::int64_t peak = first;
        std::size_t ups = 0;
        std::size_t downs = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            peak = std::max(peak, samples[i].count);
            // Equal neighbours count as neither. The counts 10, 14, 14, 13, 20 give two rises and
            // one fall, so rises are two of the three steps that moved.
            ups += samples[i].count > samples[i - 1].count ? 1u : 0u;
            downs += samples[i].count < samples[i - 1].count ? 1u : 0u;
        }
        const std::int64_t growth = last - first;
        const double slope = MedianSlope(samples);
        // The rise must be large in agents and also relative to the start, so that neither 2
        // growing to 5 nor 1000 growing to 1010 need count. Most moving steps must go up, and the
        // median slope must too, so one late jump isn't enough. The last count must be near the
        // peak, which leaves out a crowd that has already thinned: 10, 60, 30 ends at half its
        // peak.
        if (growth < kPileUpGrowth ||
            static_cast<double>(growth) < kPileUpRelativeGrowth * static_cast<double>(first) ||
            static_cast<double>(ups) < kPileUpRisingSteps * static_cast<double>(ups + downs) || !(slope > 0.0) ||
            static_cast<double>(last) < kPileUpNearPeak * static_cast<double>(peak)) {
            continue;
        }
        const auto span = samples.back().at - samples.front().at;
        Finding finding;
        finding.kind = FindingKind::PilingUp;
        finding.classifiers = {series.classifier};
        // May be 0 when the runs didn't measure this classifier. The finding is still told, since
        // growth matters before it is costly, but it sorts below those with a cost.
        finding.cost = CostNow(runs, series.classifier);
        finding.title = Subject(series.classifier, series.name) + " keeps growing in number";
        finding.evidence = "Its agents went from " + std::to_string(first) + " to " + std::to_string(last) +
                           CountsOrigin(series, samples.size(), span) + ", about " + PerHourText(slope) +
                           ", and the count is still near its highest. Agents that pile up often come from a "
                           "script that makes new ones without removing old ones; their cost grows with their "
                           "number." +
                           CostSentence(runs, series.classifier);
        JudgePileUp(series, samples.size(), downs, span, finding);
        finding.actions =
            AgentActions(series.classifier, {FindingAction::ShowScripts, FindingAction::Kill, FindingAction::Pause});
        findings.push_back(std::move(finding));
    }
    return findings;
}

// Finds classifiers where a large enough part of the timed agents run their timer script on every
// tick, and where there is enough cost or a large enough number of agents for it to matter.
std::vector<Finding> FindEveryTickTimers(const std::vector<TimerRates>& timers, const RunStatistics& runs)
{
    std::vector<Finding> findings;
    for (const TimerRates& rates : timers) {
        std::int64_t timed = 0;
        std::int64_t everyTick = 0;
        for (const TimerRateBucket& bucket : rates.buckets) {
            // Agents without a timer interval are left out of both sums, so the share is taken
            // among agents that have a timer.
            if (bucket.ticksBetween > 0 && bucket.agents > 0) {
                timed += bucket.agents;
                // Buckets of 30 agents at 1 tick and 10 agents at 5 ticks give 30 of 40, a share
                // of 0.75.
                everyTick += bucket.ticksBetween == 1 ? bucket.agents : 0;
            }
        }
        const double cost = CostNow(runs, rates.classifier);
        // The zero test is needed by itself: with no timed agents the share test compares 0 with 0
        // and lets the classifier through. The last test drops one that is both cheap and few in
        // number; either a notable cost or many agents is enough to keep it.
        if (everyTick == 0 || static_cast<double>(everyTick) < kEveryTickPart * static_cast<double>(timed) ||
            (cost < kEveryTickCost && everyTick < kEveryTickAgents)) {
            continue;
        }
        Finding finding;
        finding.kind = FindingKind::TimerEveryTick;
        finding.classifiers = {rates.classifier};
        // The cost of all that the classifier's agents do, not of their timers alone, which is why
        // the finding is no more than likely.
        finding.cost = cost;
        finding.title = Subject(rates.classifier, rates.name) + " runs its timer every tick";
        finding.evidence = std::to_string(everyTick) + " of its " + std::to_string(timed) +
                           (timed == 1 ? " agent" : " agents") +
                           " with a timer run their timer script every tick, 20 times a second at normal speed. "
                           "Few agents need that: every few ticks is usually enough." +
                           CostSentence(runs, rates.classifier);
        finding.certainty = Certainty::Likely;
        finding.certaintyReason = "The timers were counted; how much of the agents' time their timer scripts take "
                                  "isn't measured.";
        // Slowing the timer comes first as the direct remedy. AgentActions removes it where the
        // classifier's agents may not be changed.
        finding.actions = AgentActions(rates.classifier, {FindingAction::SlowTimer, FindingAction::ShowScripts});
        findings.push_back(std::move(finding));
    }
    return findings;
}

// Puts the costliest findings first, with a fixed order for ties, so that the same input gives the
// same list each time.
void SortFindings(std::vector<Finding>& findings)
{
    const auto key = [](const Finding& f) {
        // A NaN in the key would break the ordering that the sort relies on, so a cost that isn't
        // finite ranks as 0.
        const double cost = std::isfinite(f.cost) ? f.cost : 0.0;
        const Classifier c = f.classifiers.empty() ? Classifier{} : f.classifiers.front();
        // The cost is negated because tuples sort upwards: -0.3 comes before -0.1. Equal costs go
        // by kind, then by the first classifier's numbers.
        return std::make_tuple(-cost, static_cast<int>(f.kind), c.family, c.genus, c.species);
    };
    std::stable_sort(findings.begin(), findings.end(),
                     [&key](const Finding& a, const Finding& b) { return key(a) < key(b); });
}

// The entry point that ties the detectors together. Without current runs it returns nothing, even
// when counts or timers are given, as the other findings take their costs from those runs.
std::vector<Finding> FindFindings(const FindingsInput& input)
{
    const RunStatistics current = ComputeRunStatistics(input.runs);
    if (current.runs == 0) {
        return {};
    }
    std::vector<Finding> findings = FindDominantClassifiers(current);
    const auto append = [&findings](std::vector<Finding> more) {
        // Moves the findings over instead of copying their texts; the source list is a parameter
        // that ends with the call.
        findings.insert(findings.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    append(FindTimeElsewhere(current));
    const RunStatistics baseline = ComputeRunStatistics(input.baselineRuns);
    // With no baseline runs there is nothing to compare against, so the changes are skipped and
    // the rest goes on.
    if (baseline.runs > 0) {
        append(FindChanges(baseline, current));
    }
    append(FindPileUps(input.agentCounts, current));
    append(FindEveryTickTimers(input.timerRates, current));
    // Sorting comes last, because the lists were joined detector by detector and their costs are
    // still mixed.
    SortFindings(findings);
    return findings;
}

}  // namespace Orvanta
