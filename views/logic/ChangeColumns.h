#pragma once

#include "report/ReportDiff.h"
#include "views/logic/TableColumnProvider.h"
#include "views/logic/TimeUnits.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The table's change columns: while a baseline is set, the table shows beside
// each row of the current report how its figures changed since the baseline.
// This is their pure part: the columns, and the comparison looked up by the
// current report's row.

namespace Orvanta {

struct ChangeColumnInfo {
    const char* header;
    int widthDip;
    const char* tooltip;
    ChangeColumn column;
};

inline constexpr int changeColumnCount = 4;

const std::array<ChangeColumnInfo, changeColumnCount>& ChangeColumnInfos();

// The table shows the current report with the classifiers gone since the
// baseline added at its end (TableReportWithGone), so that every change has
// its row: row n of that report is change n of the comparison.
class TableChanges final : public ITableColumnProvider {
public:
    // Compares current with baseline; Clear goes back to no baseline.
    void Set(const ProfileReport& baseline, const ProfileReport& current);
    // The same with the baseline's index, made once for the baseline.
    void Set(const BaselineIndex& index, const ProfileReport& baseline, const ProfileReport& current);
    void Clear();
    bool Active() const { return active; }

    // The change of a row of the table's report (nothing without a baseline
    // or for a row outside it).
    const ClassifierChange* ForRow(std::size_t currentRow) const;

    // The text of change column n (0 to 3) for a row, the change in time per
    // tick in the display's unit; empty without a baseline.
    std::string ChangeText(std::size_t currentRow, int changeColumn, const TimeDisplay& display) const;
    // The value that change column n orders the row by; absent when the row has no figure.
    std::optional<double> SortKey(std::size_t currentRow, int changeColumn) const;

    // The classifiers of the baseline that the current report no longer has.
    std::vector<ClassifierChange> Gone() const;
    const ReportDiff& Diff() const { return diff; }

    // The table's view of the columns.
    int ColumnCount() const override { return active ? changeColumnCount : 0; }
    const char* Header(int column) const override;
    int WidthDip(int column) const override;
    const char* Tooltip(int column) const override;
    // In the unit the views show now.
    std::string CellText(std::uint32_t reportRow, int column) const override
    {
        return ChangeText(static_cast<std::size_t>(reportRow), column, CurrentTimeDisplay());
    }
    void Sort(std::vector<std::uint32_t>& reportRows, int column, bool ascending) const override;

private:
    // The report's rows by a column's key, ascending, the rows without a key
    // after them: made the first time the column orders the table.
    struct Order {
        std::vector<std::uint32_t> rows;
        std::size_t keyed = 0;
    };
    const ChangeColumnInfo* Info(int column) const;
    const Order& OrderFor(int column) const;

    mutable std::array<std::optional<Order>, changeColumnCount> orders;
    mutable std::vector<unsigned char> shown;  // scratch: which rows Sort was given

    ReportDiff diff;
    std::size_t currentRows = 0;
    bool active = false;
};

// The report the table shows while a baseline is set: the current report with
// a row for each classifier gone since the baseline (its name, no time, no
// updates, no agents left), in the comparison's order.
ProfileReport TableReportWithGone(const ProfileReport& current, const ProfileReport& baseline, const ReportDiff& diff);
// The same into a report made before, whose storage (its rows and their
// names) is reused: a window that shows capture after capture allocates
// little for each.
void FillTableReportWithGone(ProfileReport& shown, const ProfileReport& current, const ProfileReport& baseline,
                             const ReportDiff& diff);

}  // namespace Orvanta
