#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The comparison of a report with a baseline report, classifier by classifier.
// Rows are matched by classifier alone (names may change between captures: the
// current report's name is the one shown). The reader combines the rows of
// one classifier into one, so a report read from the engine or a file has
// each classifier once and is matched row for row whichever form it came
// in; a report made otherwise that holds a classifier twice is matched in
// order: the first with the first, and so on.

namespace Orvanta {

// Whether a classifier is in both reports, only in the current one or only in
// the baseline.
enum class ChangeKind { Both, New, Gone };

struct ClassifierChange {
    Classifier classifier;
    ChangeKind kind = ChangeKind::Both;
    std::int32_t baselineRow = -1;  // index into the baseline's classifiers; -1 when new
    std::int32_t currentRow = -1;   // index into the current report's classifiers; -1 when gone

    // Current minus baseline; the side without the classifier counts as 0. Each
    // is absent when a figure it needs is not finite (or, for the agent count,
    // when a report that has the classifier has no count for it).
    std::optional<double> timePerTick;         // base ticks per tick
    std::optional<double> timePerTickPercent;  // of the baseline's time per tick; see below
    std::optional<std::int64_t> agentCount;
    std::optional<double> agentWorkShare;  // percentage points of "% of agent work"
};

// timePerTickPercent: 100 x change / baseline time per tick. A classifier that
// cost nothing in the baseline (new, or a baseline time of 0) has +infinity when
// it costs something now and 0 when it still costs nothing; one that is gone has
// -100.

struct ReportDiff {
    // The current report's classifiers in its order, then the gone ones in the
    // baseline's order.
    std::vector<ClassifierChange> changes;
    std::size_t newCount = 0;
    std::size_t goneCount = 0;
};

// The baseline's classifiers indexed by their numbers, for comparing any
// number of reports with one baseline: made once when the baseline is set.
// It keeps no reference to the report it was made from.
class BaselineIndex {
public:
    BaselineIndex() = default;
    explicit BaselineIndex(const ProfileReport& baseline);

    std::size_t Size() const { return keys.size(); }

private:
    friend class BaselineMatcher;

    struct Slot {
        std::uint32_t fingerprint = 0;  // the upper half of the key's hash
        std::int32_t head = -1;         // the classifier's first row; -1 for an empty slot
    };
    std::size_t Find(const Classifier& classifier, std::uint64_t hash) const;

    std::vector<Classifier> keys;    // each row's classifier
    std::vector<Slot> slots;         // open addressing, at most half full
    std::vector<std::int32_t> next;  // the next row of the same classifier, or -1
    bool duplicates = false;         // whether a classifier has more than one row
    std::size_t mask = 0;
};

ReportDiff DiffReports(const ProfileReport& baseline, const ProfileReport& current);
// The same, with the baseline's index made before; an index of another size
// than the baseline is not used.
ReportDiff DiffReports(const BaselineIndex& index, const ProfileReport& baseline, const ProfileReport& current);

// The row a change stands for: the current report's, or for a gone classifier
// the baseline's.
const ClassifierStats& ChangeRow(const ClassifierChange& change, const ProfileReport& baseline,
                                 const ProfileReport& current);

// The name a change is shown with: the current report's name, or for a gone
// classifier the baseline's.
const std::string& ChangeName(const ClassifierChange& change, const ProfileReport& baseline,
                              const ProfileReport& current);

// The figures of a change that a table or a list can be ordered by.
enum class ChangeColumn { TimePerTick, TimePerTickPercent, AgentCount, AgentWorkShare };

// The value a column orders a change by; absent when the change has no such
// figure. A new classifier sorts as the largest growth in every column it has a
// figure for, a gone one as the largest fall, by the figures above.
std::optional<double> ChangeSortKey(const ClassifierChange& change, ChangeColumn column);

// Orders changes by a column. Changes without a figure come last in either
// direction; equal keys keep their order.
void SortChanges(std::vector<ClassifierChange>& changes, ChangeColumn column, bool ascending);

// Largest changes in time per tick first, by their size whatever their sign;
// changes without a figure last; equal sizes by classifier.
void SortByLargestChange(std::vector<ClassifierChange>& changes);

}  // namespace Orvanta
