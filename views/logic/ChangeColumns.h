#pragma once

#include "report/ReportDiff.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The table's change columns: while a baseline is set, the table shows beside
// each row of the current report how its figures changed since the baseline.
// This is their pure part: the columns, and the comparison looked up by the
// current report's row.

struct ChangeColumnSpec {
    const char* header;
    int widthDip;
    const char* tooltip;
    ChangeColumn column;
};

inline constexpr int changeColumnCount = 4;

const std::array<ChangeColumnSpec, changeColumnCount>& ChangeColumnSpecs();

class TableChanges {
public:
    // Compares current with baseline; Clear goes back to no baseline.
    void Set(const ProfileReport& baseline, const ProfileReport& current);
    void Clear();
    bool Active() const { return active; }

    // The change of the current report's row (nothing without a baseline or
    // for a row outside the report).
    const ClassifierChange* ForRow(std::size_t currentRow) const;

    // The text of change column n (0 to 3) for a row; empty without a baseline.
    std::string CellText(std::size_t currentRow, int changeColumn) const;
    // The value that change column n orders the row by; absent when the row has no figure.
    std::optional<double> SortKey(std::size_t currentRow, int changeColumn) const;

    // The classifiers of the baseline that the current report no longer has.
    std::vector<ClassifierChange> Gone() const;
    const ReportDiff& Diff() const { return diff; }

private:
    ReportDiff diff;
    std::size_t currentRows = 0;
    bool active = false;
};
