/*
 * Compares two profile reports classifier by classifier and sorts the resulting changes. The
 * baseline's rows go into a hash index, a matcher pairs each current row with an unused baseline
 * row of the same classifier, and the figures are then worked out, with unpaired rows becoming new
 * or gone. The marks of taken rows live in the matcher, so one index can serve many comparisons
 * with its baseline. Changes refer to rows by number, so both reports must keep their row order
 * while changes are in use.
 */
#include "report/ReportDiff.h"

#include "report/ReportFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace Orvanta {

namespace {

// Marks an empty slot, the end of a chain and a row without a partner.
constexpr std::int32_t none = -1;

std::uint64_t HashOf(const Classifier& classifier)
{
    // Mixes the three numbers into one word (the finaliser of a 64-bit
    // multiplicative hash), so that neighbouring species spread out.
    std::uint64_t h = static_cast<std::uint32_t>(classifier.family);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(classifier.genus);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(classifier.species);
    // The low bits choose the slot and the upper 32 are the fingerprint, so the shifts fold high
    // bits down to where the mask can see them.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

std::optional<double> Finite(double value)
{
    if (std::isfinite(value)) {
        return value;
    }
    return std::nullopt;
}

// A null row stands for a classifier absent from that report and counts as 0 time, 0 agents and 0
// share. A time of 3.0 against no baseline row thus gives a change of 3.0, and a baseline time of
// 2.0 without a current row gives -2.0 and -100 percent.
void FillFigures(ClassifierChange& change, const ClassifierStats* base, const ProfileReport& baseline,
                 const ClassifierStats* now, const ProfileReport& current)
{
    const double baseTime = base != nullptr ? base->timePerTick : 0.0;
    const double nowTime = now != nullptr ? now->timePerTick : 0.0;
    if (std::isfinite(baseTime) && std::isfinite(nowTime)) {
        const double delta = nowTime - baseTime;
        change.timePerTick = delta;
        if (baseTime != 0.0) {
            // Dividing by the magnitude keeps the sign of the change; a quotient too large for a
            // double is left empty, so infinity here only means a baseline of 0.
            change.timePerTickPercent = Finite(100.0 * delta / std::fabs(baseTime));
        } else if (nowTime == 0.0) {
            change.timePerTickPercent = 0.0;
        } else {
            change.timePerTickPercent = std::copysign(std::numeric_limits<double>::infinity(), nowTime);
        }
    }

    // A present row without a world count leaves the change unknown, unlike an absent row, which
    // counts as 0.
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

BaselineIndex::BaselineIndex(const ProfileReport& baseline)
{
    // The first row of each classifier has a slot; later rows of the same
    // classifier are chained behind it.
    const std::vector<ClassifierStats>& rows = baseline.classifiers;
    keys.reserve(rows.size());
    for (const ClassifierStats& row : rows) {
        keys.push_back(row.classifier);
    }
    next.assign(keys.size(), none);
    // At least twice as many slots as rows keeps empty ones for Find to stop at, and a power of
    // two lets a mask replace the remainder: 20 rows give 64 slots and mask 63.
    std::size_t capacity = 16;
    while (capacity < keys.size() * 2) {
        capacity *= 2;
    }
    mask = capacity - 1;
    slots.assign(capacity, Slot{});
    std::vector<std::int32_t> tail;  // per chain head: its last row, once a classifier repeats
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t hash = HashOf(keys[i]);
        Slot& slot = slots[Find(keys[i], hash)];
        const auto row = static_cast<std::int32_t>(i);
        if (slot.head == none) {
            slot = Slot{static_cast<std::uint32_t>(hash >> 32), row};
            continue;
        }
        if (!duplicates) {
            duplicates = true;
            tail.assign(keys.size(), none);
        }
        // Appending at the tail keeps a chain in row order without walking it: for equal rows 0, 2
        // and 5, next[0] becomes 2, then next[2] becomes 5, with tail[0] moving from 2 to 5.
        const auto head = static_cast<std::size_t>(slot.head);
        const std::int32_t last = tail[head] == none ? slot.head : tail[head];
        next[static_cast<std::size_t>(last)] = row;
        tail[head] = row;
    }
}

// Gives the slot holding the classifier or, when it isn't indexed, the empty slot where it would
// go, so inserting and looking up share one probe. At least one slot must be empty, or the loop
// wouldn't end.
std::size_t BaselineIndex::Find(const Classifier& classifier, std::uint64_t hash) const
{
    const auto fingerprint = static_cast<std::uint32_t>(hash >> 32);
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    while (slots[slot].head != none && !(slots[slot].fingerprint == fingerprint &&
                                         keys[static_cast<std::size_t>(slots[slot].head)] == classifier)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

// One comparison's use of a baseline's index: taking a row marks it, so that
// duplicates pair up in order and the rows left unmarked are gone.
class BaselineMatcher {
public:
    explicit BaselineMatcher(const BaselineIndex& of)
        : index(of), taken(of.keys.size(), 0), cursor(of.duplicates ? of.keys.size() : 0, none)
    {
        // Per chain head: its first row not taken yet.
        std::iota(cursor.begin(), cursor.end(), 0);
    }

    // The baseline's next unmatched row of the classifier, or none.
    std::int32_t Take(const Classifier& classifier)
    {
        if (index.slots.empty()) {
            return none;
        }
        if (!index.duplicates) {
            // Two captures of one world mostly list their classifiers in the
            // same order: the row after the last one matched is tried first.
            // Without duplicates a row of the same classifier is the only one.
            if (guess < index.keys.size() && index.keys[guess] == classifier && taken[guess] == 0) {
                return TakeUnique(guess);
            }
            const std::int32_t head = index.slots[index.Find(classifier, HashOf(classifier))].head;
            // A head already taken means the current report repeats a classifier the baseline has
            // once; the repeat finds no partner and becomes new.
            if (head == none || taken[static_cast<std::size_t>(head)] != 0) {
                return none;
            }
            return TakeUnique(static_cast<std::size_t>(head));
        }
        const std::int32_t head = index.slots[index.Find(classifier, HashOf(classifier))].head;
        if (head == none) {
            return none;
        }
        // For baseline rows 3 and 7 of one classifier the cursor of head 3 goes from 3 to 7 to
        // none, so a third current row gets no partner.
        std::int32_t& at = cursor[static_cast<std::size_t>(head)];
        const std::int32_t row = at;
        if (row != none) {
            taken[static_cast<std::size_t>(row)] = 1;
            at = index.next[static_cast<std::size_t>(row)];
        }
        return row;
    }

    bool Taken(std::size_t row) const { return taken[row] != 0; }

private:
    std::int32_t TakeUnique(std::size_t row)
    {
        taken[row] = 1;
        guess = row + 1;
        return static_cast<std::int32_t>(row);
    }

    const BaselineIndex& index;
    std::size_t guess = 0;
    std::vector<unsigned char> taken;
    std::vector<std::int32_t> cursor;
};

ReportDiff DiffReports(const ProfileReport& baseline, const ProfileReport& current)
{
    return DiffReports(BaselineIndex(baseline), baseline, current);
}

ReportDiff DiffReports(const BaselineIndex& index, const ProfileReport& baseline, const ProfileReport& current)
{
    // Matched row numbers are used to read the baseline's rows, so an index of another size is
    // replaced by a fresh one. Only the counts are compared: the caller must pass the index of
    // this very baseline.
    if (index.Size() != baseline.classifiers.size()) {
        return DiffReports(baseline, current);
    }
    // First the matching, which tells how many changes there are, then the
    // figures, into storage of that size.
    BaselineMatcher matcher(index);
    const std::vector<ClassifierStats>& nowRows = current.classifiers;
    std::vector<std::int32_t> matched(nowRows.size());
    std::size_t matches = 0;
    for (std::size_t i = 0; i < nowRows.size(); ++i) {
        matched[i] = matcher.Take(nowRows[i].classifier);
        matches += matched[i] != none ? 1u : 0u;
    }

    ReportDiff diff;
    // Each match uses up one row on both sides, so neither difference can drop below 0: 5 current
    // and 4 baseline rows with 3 matches give 2 new, 1 gone and 6 changes.
    diff.newCount = nowRows.size() - matches;
    diff.goneCount = baseline.classifiers.size() - matches;
    diff.changes.reserve(nowRows.size() + diff.goneCount);
    for (std::size_t i = 0; i < nowRows.size(); ++i) {
        const ClassifierStats& now = nowRows[i];
        ClassifierChange change;
        change.classifier = now.classifier;
        change.currentRow = static_cast<std::int32_t>(i);
        change.baselineRow = matched[i];
        const ClassifierStats* base = nullptr;
        if (change.baselineRow == none) {
            change.kind = ChangeKind::New;
        } else {
            base = &baseline.classifiers[static_cast<std::size_t>(change.baselineRow)];
        }
        FillFigures(change, base, baseline, &now, current);
        diff.changes.push_back(change);
    }

    // Runs after all current rows have been matched, since until then an unmarked row could still
    // find a partner.
    for (std::size_t i = 0; i < baseline.classifiers.size(); ++i) {
        if (matcher.Taken(i)) {
            continue;
        }
        const ClassifierStats& base = baseline.classifiers[i];
        ClassifierChange change;
        change.classifier = base.classifier;
        change.kind = ChangeKind::Gone;
        change.baselineRow = static_cast<std::int32_t>(i);
        FillFigures(change, &base, baseline, nullptr, current);
        diff.changes.push_back(change);
    }
    return diff;
}

// The result refers into one of the two reports, so it lasts only as long as that report's rows
// do.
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
        // A NaN would break the strict ordering std::sort needs, so it joins the empty keys, which
        // go last in both directions.
        if (key && !std::isnan(*key)) {
            // Negating the key for a descending sort leaves the index tie-break ascending: keys 5,
            // -2, 5 become -5, 2, -5 and the places come out 0, 2, 1.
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

// Ranks by size regardless of sign, so -4.0 comes before 3.0; unknown changes go last, and ties
// fall back to classifier order. The comparison relies on timePerTick not being NaN, which
// FillFigures ensures by subtracting finite times only.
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
