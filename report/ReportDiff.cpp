#include "report/ReportDiff.h"

#include "report/ReportFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace Orvanta {

namespace {

constexpr std::int32_t none = -1;

std::uint64_t HashOf(const Classifier& classifier)
{
    // Mixes the three numbers into one word (the finaliser of a 64-bit
    // multiplicative hash), so that neighbouring species spread out.
    std::uint64_t h = static_cast<std::uint32_t>(classifier.family);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(classifier.genus);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(classifier.species);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// The baseline's rows by classifier: an open-addressing table of the first row
// of each classifier, with later rows of the same classifier chained behind it.
// Taking a row marks it, so duplicates pair up in order and the rows left
// unmarked are gone.
class BaselineIndex {
public:
    explicit BaselineIndex(const std::vector<ClassifierStats>& baselineRows)
        : rows(baselineRows), next(rows.size(), none), cursor(rows.size(), none), taken(rows.size(), false)
    {
        std::size_t capacity = 16;
        while (capacity < rows.size() * 2) {
            capacity *= 2;
        }
        mask = capacity - 1;
        slots.assign(capacity, Slot{});
        std::vector<std::int32_t> tail(rows.size(), none);  // per chain head: its last row
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::size_t slot = Find(rows[i].classifier);
            const auto row = static_cast<std::int32_t>(i);
            if (slots[slot].head == none) {
                slots[slot] = Slot{Fingerprint(rows[i].classifier), row};
                cursor[i] = row;
                tail[i] = row;
            } else {
                const auto head = static_cast<std::size_t>(slots[slot].head);
                next[static_cast<std::size_t>(tail[head])] = row;
                tail[head] = row;
            }
        }
    }

    // The baseline's next unmatched row of the classifier, or none.
    std::int32_t Take(const Classifier& classifier)
    {
        const std::int32_t head = slots[Find(classifier)].head;
        if (head == none) {
            return none;
        }
        std::int32_t& at = cursor[static_cast<std::size_t>(head)];
        const std::int32_t row = at;
        if (row != none) {
            taken[static_cast<std::size_t>(row)] = true;
            at = next[static_cast<std::size_t>(row)];
        }
        return row;
    }

    bool Taken(std::size_t row) const { return taken[row]; }

private:
    std::size_t Find(const Classifier& classifier) const
    {
        const std::uint64_t hash = HashOf(classifier);
        const auto fingerprint = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        while (slots[slot].head != none &&
               !(slots[slot].fingerprint == fingerprint &&
                 rows[static_cast<std::size_t>(slots[slot].head)].classifier == classifier)) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    // The upper half of the key's hash is kept in the slot, so that a lookup
    // reads only the row it finds.
    struct Slot {
        std::uint32_t fingerprint = 0;
        std::int32_t head = none;
    };

    static std::uint32_t Fingerprint(const Classifier& classifier)
    {
        return static_cast<std::uint32_t>(HashOf(classifier) >> 32);
    }

    const std::vector<ClassifierStats>& rows;
    std::vector<Slot> slots;
    std::vector<std::int32_t> next;    // the next row of the same classifier
    std::vector<std::int32_t> cursor;  // per chain head: its first row not taken yet
    std::vector<bool> taken;
    std::size_t mask = 0;
};

std::optional<double> Finite(double value)
{
    if (std::isfinite(value)) {
        return value;
    }
    return std::nullopt;
}

void FillFigures(ClassifierChange& change, const ClassifierStats* base, const ProfileReport& baseline,
                 const ClassifierStats* now, const ProfileReport& current)
{
    const double baseTime = base != nullptr ? base->timePerTick : 0.0;
    const double nowTime = now != nullptr ? now->timePerTick : 0.0;
    if (std::isfinite(baseTime) && std::isfinite(nowTime)) {
        const double delta = nowTime - baseTime;
        change.timePerTick = delta;
        if (baseTime != 0.0) {
            change.timePerTickPercent = Finite(100.0 * delta / std::fabs(baseTime));
        } else if (nowTime == 0.0) {
            change.timePerTickPercent = 0.0;
        } else {
            change.timePerTickPercent = std::copysign(std::numeric_limits<double>::infinity(), nowTime);
        }
    }

    const std::optional<std::int32_t> baseCount = base != nullptr ? base->worldCount : std::optional<std::int32_t>(0);
    const std::optional<std::int32_t> nowCount = now != nullptr ? now->worldCount : std::optional<std::int32_t>(0);
    if (baseCount && nowCount) {
        change.agentCount = static_cast<std::int64_t>(*nowCount) - *baseCount;
    }

    const double baseShare = base != nullptr ? ReportFigures::PercentOfAgentWork(*base, baseline) : 0.0;
    const double nowShare = now != nullptr ? ReportFigures::PercentOfAgentWork(*now, current) : 0.0;
    change.agentWorkShare = Finite(nowShare - baseShare);
}

}  // namespace

ReportDiff DiffReports(const ProfileReport& baseline, const ProfileReport& current)
{
    ReportDiff diff;
    diff.changes.reserve(current.classifiers.size() + baseline.classifiers.size() / 8);
    BaselineIndex index(baseline.classifiers);

    for (std::size_t i = 0; i < current.classifiers.size(); ++i) {
        const ClassifierStats& now = current.classifiers[i];
        ClassifierChange change;
        change.classifier = now.classifier;
        change.currentRow = static_cast<std::int32_t>(i);
        change.baselineRow = index.Take(now.classifier);
        const ClassifierStats* base = nullptr;
        if (change.baselineRow == none) {
            change.kind = ChangeKind::New;
            ++diff.newCount;
        } else {
            base = &baseline.classifiers[static_cast<std::size_t>(change.baselineRow)];
        }
        FillFigures(change, base, baseline, &now, current);
        diff.changes.push_back(change);
    }

    for (std::size_t i = 0; i < baseline.classifiers.size(); ++i) {
        if (index.Taken(i)) {
            continue;
        }
        const ClassifierStats& base = baseline.classifiers[i];
        ClassifierChange change;
        change.classifier = base.classifier;
        change.kind = ChangeKind::Gone;
        change.baselineRow = static_cast<std::int32_t>(i);
        FillFigures(change, &base, baseline, nullptr, current);
        diff.changes.push_back(change);
        ++diff.goneCount;
    }
    return diff;
}

const ClassifierStats& ChangeRow(const ClassifierChange& change, const ProfileReport& baseline,
                                 const ProfileReport& current)
{
    if (change.currentRow >= 0) {
        return current.classifiers[static_cast<std::size_t>(change.currentRow)];
    }
    return baseline.classifiers[static_cast<std::size_t>(change.baselineRow)];
}

const std::string& ChangeName(const ClassifierChange& change, const ProfileReport& baseline,
                              const ProfileReport& current)
{
    return ClassifierDisplayName(ChangeRow(change, baseline, current));
}

std::optional<double> ChangeSortKey(const ClassifierChange& change, ChangeColumn column)
{
    switch (column) {
    case ChangeColumn::TimePerTick:
        return change.timePerTick;
    case ChangeColumn::TimePerTickPercent:
        return change.timePerTickPercent;
    case ChangeColumn::AgentCount:
        if (change.agentCount) {
            return static_cast<double>(*change.agentCount);
        }
        return std::nullopt;
    case ChangeColumn::AgentWorkShare:
        return change.agentWorkShare;
    }
    return std::nullopt;
}

void SortChanges(std::vector<ClassifierChange>& changes, ChangeColumn column, bool ascending)
{
    // Sorts plain keys with the change's place as the tie-break (which keeps
    // equal keys in order), then moves the changes into that order once.
    struct Keyed {
        double key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed;
    std::vector<std::uint32_t> unknown;
    keyed.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::optional<double> key = ChangeSortKey(changes[i], column);
        if (key && !std::isnan(*key)) {
            keyed.push_back({ascending ? *key : -*key, static_cast<std::uint32_t>(i)});
        } else {
            unknown.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key || (a.key == b.key && a.index < b.index); });
    std::vector<ClassifierChange> sorted;
    sorted.reserve(changes.size());
    for (const Keyed& k : keyed) {
        sorted.push_back(changes[k.index]);
    }
    for (const std::uint32_t i : unknown) {
        sorted.push_back(changes[i]);
    }
    changes = std::move(sorted);
}

void SortByLargestChange(std::vector<ClassifierChange>& changes)
{
    const auto tuple = [](const Classifier& c) { return std::tie(c.family, c.genus, c.species); };
    std::sort(changes.begin(), changes.end(), [&tuple](const ClassifierChange& a, const ClassifierChange& b) {
        if (a.timePerTick.has_value() != b.timePerTick.has_value()) {
            return a.timePerTick.has_value();
        }
        if (a.timePerTick) {
            const double sa = std::fabs(*a.timePerTick);
            const double sb = std::fabs(*b.timePerTick);
            if (sa != sb) {
                return sa > sb;
            }
        }
        if (!(a.classifier == b.classifier)) {
            return tuple(a.classifier) < tuple(b.classifier);
        }
        return a.kind < b.kind;
    });
}

}  // namespace Orvanta
