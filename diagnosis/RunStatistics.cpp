/*
 * Matches the rows of several profile reports and reduces each figure to a median, a spread and a
 * range. ComputeRunStatistics drops null runs, gives each distinct row one entry while going from
 * the newest run to the oldest, then gathers that entry's figures over the runs for Summarise.
 * Last it sorts an index over the entries, which Find searches by bisection, so entries must not
 * move once it is built.
 */
#include "diagnosis/RunStatistics.h"

#include "report/ReportFigures.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

namespace Orvanta {

namespace {

struct RowKey {
    Classifier classifier;
    std::int32_t occurrence = 0;

    friend bool operator==(const RowKey&, const RowKey&) = default;
};

struct RowKeyHash {
    std::size_t operator()(const RowKey& key) const
    {
        // Multiplying before mixing in the next field makes the fields' order count. The casts to
        // 32 unsigned bits keep a negative number from setting the upper half.
        std::uint64_t h = static_cast<std::uint32_t>(key.classifier.family);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.classifier.genus);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.classifier.species);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.occurrence);
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }
};

// The one ordering of entries: the sort of byKey and the search in Find both rely on it and must
// change together.
auto Tuple(const Classifier& c, std::int32_t occurrence)
{
    return std::make_tuple(c.family, c.genus, c.species, occurrence);
}

// Needs at least one value, in ascending order. An even count takes the mean of the middle two: 1,
// 2, 4, 10 gives 3.
double MedianOfSorted(const std::vector<double>& sorted)
{
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

}  // namespace

std::optional<SampleSummary> Summarise(std::vector<double> values)
{
    // A NaN would break the ordering std::sort needs, and an infinite median would turn deviations
    // into NaN.
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    SampleSummary summary;
    summary.count = values.size();
    summary.median = MedianOfSorted(values);
    summary.low = values.front();
    summary.high = values.back();
    // The deviations overwrite the values, so low and high are taken before. For 10, 12, 20 the
    // median is 12, the deviations 2, 0, 8 sort to 0, 2, 8, and the spread is 2.
    for (double& v : values) {
        v = std::fabs(v - summary.median);
    }
    std::sort(values.begin(), values.end());
    summary.spread = MedianOfSorted(values);
    return summary;
}

const ClassifierRuns* RunStatistics::Find(const Classifier& classifier, std::int32_t occurrence) const
{
    const auto wanted = Tuple(classifier, occurrence);
    const auto at = std::lower_bound(byKey.begin(), byKey.end(), wanted, [this](std::size_t i, const auto& key) {
        return Tuple(classifiers[i].classifier, classifiers[i].occurrence) < key;
    });
    // lower_bound stops at the first entry not below the key, which may be a different one.
    if (at == byKey.end() || Tuple(classifiers[*at].classifier, classifiers[*at].occurrence) != wanted) {
        return nullptr;
    }
    return &classifiers[*at];
}

RunStatistics ComputeRunStatistics(const std::vector<const ProfileReport*>& given)
{
    std::vector<const ProfileReport*> runs;
    for (const ProfileReport* run : given) {
        if (run != nullptr) {
            runs.push_back(run);
        }
    }
    RunStatistics stats;
    stats.runs = runs.size();

    // Entries in the order of the newest run, then of older ones; each run's
    // row for each entry.
    std::unordered_map<RowKey, std::size_t, RowKeyHash> entryOf;
    std::vector<std::vector<std::int32_t>> rowsOf;  // per entry, per run: row or -1
    for (std::size_t r = runs.size(); r-- > 0;) {
        const ProfileReport& report = *runs[r];
        std::unordered_map<RowKey, std::int32_t, RowKeyHash> seen;  // rows so far per classifier
        for (std::size_t i = 0; i < report.classifiers.size(); ++i) {
            const ClassifierStats& row = report.classifiers[i];
            // The counter sits under occurrence 0 for all rows of a classifier; the post-increment
            // gives its first row 0, its second 1.
            const RowKey key{row.classifier, seen[RowKey{row.classifier, 0}]++};
            // A new entry's index is the size before the push below; a known one keeps its index
            // and the newer run's name.
            const auto [at, added] = entryOf.try_emplace(key, stats.classifiers.size());
            if (added) {
                ClassifierRuns entry;
                entry.classifier = key.classifier;
                entry.occurrence = key.occurrence;
                entry.name = row.name;
                stats.classifiers.push_back(std::move(entry));
                rowsOf.emplace_back(runs.size(), -1);
            }
            rowsOf[at->second][r] = static_cast<std::int32_t>(i);
        }
    }

    std::vector<double> times;
    std::vector<double> shares;
    std::vector<double> counts;
    for (std::size_t e = 0; e < stats.classifiers.size(); ++e) {
        ClassifierRuns& entry = stats.classifiers[e];
        entry.timePerTick.assign(runs.size(), std::nullopt);
        times.clear();
        shares.clear();
        counts.clear();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::int32_t row = rowsOf[e][r];
            // An absent run adds zeros while its timePerTick stays empty: times of 4, absent and 6
            // count as 4, 0, 6, with a median of 4.
            if (row < 0) {
                times.push_back(0.0);
                shares.push_back(0.0);
                counts.push_back(0.0);
                continue;
            }
            const ClassifierStats& stat = runs[r]->classifiers[static_cast<std::size_t>(row)];
            ++entry.presentIn;
            entry.timePerTick[r] = stat.timePerTick;
            times.push_back(stat.timePerTick);
            shares.push_back(ReportFigures::PercentOfAgentWork(stat, *runs[r]));
            // A listed row without a count adds nothing, not a zero, so this sample can be smaller
            // than the number of runs.
            if (const std::optional<std::int32_t> count = ReportFigures::AgentCount(stat)) {
                counts.push_back(static_cast<double>(*count));
            }
        }
        entry.time = Summarise(times);
        entry.agentShare = Summarise(shares);
        entry.agentCount = Summarise(counts);
    }

    std::vector<double> paces;
    std::vector<double> agentTimes;
    for (const ProfileReport* run : runs) {
        paces.push_back(run->averagePace);
        agentTimes.push_back(run->totalAgentTime);
    }
    stats.pace = Summarise(paces);
    stats.agentTime = Summarise(agentTimes);

    stats.byKey.resize(stats.classifiers.size());
    for (std::size_t i = 0; i < stats.byKey.size(); ++i) {
        stats.byKey[i] = i;
    }
    // Only indices are sorted, so classifiers keeps its newest-first order for display.
    std::sort(stats.byKey.begin(), stats.byKey.end(), [&stats](std::size_t a, std::size_t b) {
        return Tuple(stats.classifiers[a].classifier, stats.classifiers[a].occurrence) <
               Tuple(stats.classifiers[b].classifier, stats.classifiers[b].occurrence);
    });
    return stats;
}

}  // namespace Orvanta
