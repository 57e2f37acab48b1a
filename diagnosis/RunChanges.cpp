/*
 * Decides which classifiers' time per tick changed by more than the noise between runs.
 * CompareRuns pairs the entries of both groups by classifier and occurrence, and passes each
 * pair's summaries to JudgeChange. That derives a threshold from the spread of repeated runs, or
 * from fixed floors when each side has a single run, and then grades how sure a change above it
 * is.
 */
#include "diagnosis/RunChanges.h"

#include "report/ReportDiffText.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

// JudgeChange calls this only when a side has at least two runs, so equal counts are always
// plural.
std::string RunsText(std::size_t baselineRuns, std::size_t currentRuns)
{
    if (baselineRuns == currentRuns) {
        return std::to_string(baselineRuns) + " runs on each side";
    }
    return std::to_string(baselineRuns) + (baselineRuns == 1 ? " run" : " runs") + " before and " +
           std::to_string(currentRuns) + (currentRuns == 1 ? " run" : " runs") + " now";
}

std::string Points(double baseTicks)
{
    return FormatFigure("%.2f", 100.0 * baseTicks) + " points";
}

bool Separate(const SampleSummary& a, const SampleSummary& b)
{
    // Strict comparisons: ranges that merely touch at an end count as overlapping.
    return a.high < b.low || b.high < a.low;
}

}  // namespace

ChangeVerdict JudgeChange(const SampleSummary& baseline, const SampleSummary& current)
{
    ChangeVerdict verdict;
    verdict.change = current.median - baseline.median;
    const double size = std::fabs(verdict.change);
    const double larger = std::max(std::fabs(baseline.median), std::fabs(current.median));
    const bool repeated = baseline.count >= 2 || current.count >= 2;

    if (!repeated) {
        // For medians 0.010 and 0.030 the relative part wins: 0.25 * 0.030 = 0.0075 against the
        // floor of 0.005. The change of 0.020 is above twice that, 0.015, so it is called likely.
        verdict.threshold = std::max(kSingleAbsoluteFloor, kSingleRelativeFloor * larger);
        verdict.real = size > verdict.threshold;
        if (!verdict.real) {
            verdict.reason = "Within what single runs of one world differ by.";
        } else if (size > kSingleLikelyFactor * verdict.threshold) {
            verdict.certainty = Certainty::Likely;
            verdict.reason = "Far larger than single runs usually differ by, but measured in one run on each "
                             "side.";
        } else {
            // The certainty stays at its default, Uncertain.
            verdict.reason = "Measured in one run on each side, so it may be chance: repeat the runs to be sure.";
        }
        return verdict;
    }

    // Only a side with two or more runs adds its spread, since a single run says nothing about how
    // far runs stray. The larger spread is taken, so a steady side can't hide a noisy one.
    double noise = 0.0;
    if (baseline.count >= 2) {
        noise = baseline.spread;
    }
    if (current.count >= 2) {
        noise = std::max(noise, current.spread);
    }
    // With a spread of 0.002 and medians 0.040 and 0.050, the candidates are 0.006, 0.001 and
    // 0.0025. The threshold is 0.006, and the change of 0.010 counts.
    verdict.threshold = std::max({kNoiseSpreads * noise, kRepeatedAbsoluteFloor, kRepeatedRelativeFloor * larger});
    verdict.real = size > verdict.threshold;
    const std::string runs = RunsText(baseline.count, current.count);
    if (!verdict.real) {
        verdict.reason = "Within the spread of repeated runs (" + runs + ", spread " + Points(noise) + ").";
        return verdict;
    }
    // Being certain takes three runs on both sides as well as separate ranges, as one or two runs
    // may miss each other by chance.
    if (baseline.count >= 3 && current.count >= 3 && Separate(baseline, current)) {
        verdict.certainty = Certainty::Certain;
        verdict.reason = "Every run differs: " + runs + ", and none of them overlap.";
    } else {
        verdict.certainty = Certainty::Likely;
        verdict.reason = "Larger than the spread of repeated runs (" + runs + ", spread " + Points(noise) +
                         "), but some runs overlap or there are few of them.";
    }
    return verdict;
}

std::vector<RunChange> CompareRuns(const RunStatistics& baseline, const RunStatistics& current)
{
    std::vector<RunChange> changes;
    // A side without the classifier had it in none of its runs: each of them
    // counts as 0, as in the statistics.
    const auto timeOf = [](const ClassifierRuns* entry, const RunStatistics& side) -> std::optional<SampleSummary> {
        if (entry != nullptr) {
            return entry->time;
        }
        SampleSummary zero;
        // The count makes JudgeChange treat the absent side as measured that many times; for a
        // group with no runs it is 0, and the pair is skipped below.
        zero.count = side.runs;
        return zero;
    };
    const auto add = [&](const ClassifierRuns* before, const ClassifierRuns* now) {
        const std::optional<SampleSummary> b = timeOf(before, baseline);
        const std::optional<SampleSummary> c = timeOf(now, current);
        // An entry that exists but has no time is left out, unlike a missing entry, which was
        // given a zero summary.
        if (!b || !c || b->count == 0 || c->count == 0) {
            return;
        }
        // An entry may exist with presentIn 0, so finding one isn't enough to call the classifier
        // listed.
        const bool beforeListed = before != nullptr && before->presentIn > 0;
        const bool nowListed = now != nullptr && now->presentIn > 0;
        // At least one pointer must be set; both loops below pass the entry they are on.
        const ClassifierRuns& entry = now != nullptr ? *now : *before;
        RunChange change;
        change.classifier = entry.classifier;
        change.occurrence = entry.occurrence;
        change.name = nowListed || before == nullptr ? entry.name : before->name;
        change.kind = !beforeListed ? ChangeKind::New : !nowListed ? ChangeKind::Gone : ChangeKind::Both;
        change.baseline = b->median;
        change.current = c->median;
        change.verdict = JudgeChange(*b, *c);
        changes.push_back(std::move(change));
    };
    for (const ClassifierRuns& now : current.classifiers) {
        add(baseline.Find(now.classifier, now.occurrence), &now);
    }
    for (const ClassifierRuns& before : baseline.classifiers) {
        // Those with a current entry were already handled by the first loop and would otherwise
        // appear twice.
        if (current.Find(before.classifier, before.occurrence) == nullptr) {
            add(&before, nullptr);
        }
    }
    return changes;
}

}  // namespace Orvanta
