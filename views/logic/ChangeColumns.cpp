/*
 * Keeps the comparison between a baseline report and the current one and serves it to the table as
 * columns of text, widths and sort orders. Set computes the comparison; from then on a table row
 * number is an index into its list of changes, and cell texts and sort keys reach their change
 * through ForRow. Sort builds a column's order on first use and keeps it until Set or Clear drops
 * it. The functions at the end build the report whose rows line up with those indices: current
 * rows first, gone ones after.
 */
#include "views/logic/ChangeColumns.h"

#include "report/ReportDiffText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvanta {

const std::array<ChangeColumnInfo, changeColumnCount>& ChangeColumnInfos()
{
    // An entry's position is its column number: ChangeText, SortKey and Info index this array with
    // it, so moving an entry renumbers the columns.
    static const std::array<ChangeColumnInfo, changeColumnCount> infos = {{
        {kChangePerTickHeader, 115,
         "Change in time per tick since the baseline. A classifier new since the baseline counts from 0.",
         ChangeColumn::TimePerTick},
        {"Change %", 90,
         "Change in time per tick as a percentage of the baseline's. \"new\" marks a classifier the baseline "
         "didn't have.",
         ChangeColumn::TimePerTickPercent},
        {"Agent count change", 145, "Change in the number of agents of this classifier in the world.",
         ChangeColumn::AgentCount},
        {"Agent work change", 140, "Change in this classifier's share of all measured agent work, in points.",
         ChangeColumn::AgentWorkShare},
    }};
    return infos;
}

void TableChanges::Set(const ProfileReport& baseline, const ProfileReport& current)
{
    Set(BaselineIndex(baseline), baseline, current);
}

void TableChanges::Set(const BaselineIndex& index, const ProfileReport& baseline, const ProfileReport& current)
{
    // The cached orders hold row numbers of the previous comparison. Kept past this point, they
    // could make Sort index beyond the marks it sizes for the new one.
    orders = {};
    diff = DiffReports(index, baseline, current);
    // Marks where the current report's rows end in the list of changes; Gone starts reading there.
    currentRows = current.classifiers.size();
    active = true;
}

void TableChanges::Clear()
{
    orders = {};
    diff = ReportDiff();
    currentRows = 0;
    active = false;
}

const ClassifierChange* TableChanges::ForRow(std::size_t currentRow) const
{
    // The comparison lists the current report's rows first, in its order,
    // then the gone ones: the rows of the table's report.
    if (!active || currentRow >= diff.changes.size()) {
        return nullptr;
    }
    return &diff.changes[currentRow];
}

std::string TableChanges::ChangeText(std::size_t currentRow, int changeColumn, const TimeDisplay& display) const
{
    const ClassifierChange* change = ForRow(currentRow);
    if (change == nullptr || changeColumn < 0 || changeColumn >= changeColumnCount) {
        return {};
    }
    switch (ChangeColumnInfos()[static_cast<std::size_t>(changeColumn)].column) {
    case ChangeColumn::TimePerTick:
        // Only a change that has a figure can be shown in the display's unit; without one the text
        // comes from the change itself.
        return change->timePerTick ? TimeChangeCellText(*change->timePerTick, display) : TimeChangeText(*change);
    case ChangeColumn::TimePerTickPercent:
        return PercentChangeText(*change);
    case ChangeColumn::AgentCount:
        return AgentCountChangeText(*change);
    case ChangeColumn::AgentWorkShare:
        return AgentWorkShareChangeText(*change);
    }
    return {};
}

std::optional<double> TableChanges::SortKey(std::size_t currentRow, int changeColumn) const
{
    const ClassifierChange* change = ForRow(currentRow);
    if (change == nullptr || changeColumn < 0 || changeColumn >= changeColumnCount) {
        return std::nullopt;
    }
    return ChangeSortKey(*change, ChangeColumnInfos()[static_cast<std::size_t>(changeColumn)].column);
}

std::vector<ClassifierChange> TableChanges::Gone() const
{
    if (!active) {
        return {};
    }
    // With 3 current rows and 5 changes, this copies changes 3 and 4.
    return std::vector<ClassifierChange>(diff.changes.begin() + static_cast<std::ptrdiff_t>(currentRows),
                                         diff.changes.end());
}

const ChangeColumnInfo* TableChanges::Info(int column) const
{
    if (column < 0 || column >= changeColumnCount) {
        return nullptr;
    }
    return &ChangeColumnInfos()[static_cast<std::size_t>(column)];
}

const char* TableChanges::Header(int column) const
{
    const ChangeColumnInfo* info = Info(column);
    return info != nullptr ? info->header : "";
}

int TableChanges::WidthDip(int column) const
{
    const ChangeColumnInfo* info = Info(column);
    return info != nullptr ? info->widthDip : 0;
}

const char* TableChanges::Tooltip(int column) const
{
    const ChangeColumnInfo* info = Info(column);
    return info != nullptr ? info->tooltip : "";
}

const TableChanges::Order& TableChanges::OrderFor(int column) const
{
    // The column isn't checked here, so callers must pass one in range, as Sort does. Filling the
    // cache from a const method also means that two threads must not sort through one object at
    // the same time.
    std::optional<Order>& order = orders[static_cast<std::size_t>(column)];
    if (order) {
        return *order;
    }
    // Plain keys with the row as the tie-break, sorted once.
    struct Keyed {
        double key;
        std::uint32_t row;
    };
    std::vector<Keyed> keyed;
    std::vector<std::uint32_t> unknown;
    keyed.reserve(diff.changes.size());
    for (std::size_t i = 0; i < diff.changes.size(); ++i) {
        const std::optional<double> key = SortKey(i, column);
        // A NaN key compares false with everything, which would break the strict ordering
        // std::sort requires, so it joins the rows without a key.
        if (key && !std::isnan(*key)) {
            keyed.push_back({*key, static_cast<std::uint32_t>(i)});
        } else {
            unknown.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // std::sort isn't stable; the row number makes the result for equal keys definite.
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key || (a.key == b.key && a.row < b.row); });
    Order made;
    // The count divides the two groups in rows. Keys 5, none and -2 for rows 0 to 2 give the rows
    // 2, 0, 1 with keyed = 2.
    made.keyed = keyed.size();
    made.rows.reserve(diff.changes.size());
    for (const Keyed& k : keyed) {
        made.rows.push_back(k.row);
    }
    made.rows.insert(made.rows.end(), unknown.begin(), unknown.end());
    order = std::move(made);
    return *order;
}

void TableChanges::Sort(std::vector<std::uint32_t>& reportRows, int column, bool ascending) const
{
    if (!active || column < 0 || column >= changeColumnCount) {
        return;
    }
    // One pass over the column's order, keeping the rows that were given.
    const Order& order = OrderFor(column);
    // One mark per row of the comparison. A mark records presence, not a count, so the rows given
    // must be distinct.
    shown.assign(diff.changes.size(), 0);
    for (const std::uint32_t row : reportRows) {
        if (row < shown.size()) {
            shown[row] = 1;
        }
    }
    std::size_t at = 0;
    // Writes over reportRows in place, which works because the marks already hold which of the
    // comparison's rows were given.
    const auto take = [&](std::uint32_t row) {
        if (shown[row] != 0) {
            reportRows[at++] = row;
        }
    };
    if (ascending) {
        for (std::size_t i = 0; i < order.keyed; ++i) {
            take(order.rows[i]);
        }
    } else {
        // Walking backwards also reverses equal keys, so in descending order the higher row comes
        // first.
        for (std::size_t i = order.keyed; i-- > 0;) {
            take(order.rows[i]);
        }
    }
    // Rows without a key stay last in both directions: the example of keys 5, none, -2 reads 2, 0,
    // 1 ascending and 0, 2, 1 descending.
    for (std::size_t i = order.keyed; i < order.rows.size(); ++i) {
        take(order.rows[i]);
    }
    // Rows outside the comparison (none, as the table's report is made) keep their places at the end.
    for (const std::uint32_t row : reportRows) {
        if (row >= shown.size() && at < reportRows.size()) {
            reportRows[at++] = row;
        }
    }
}

ProfileReport TableReportWithGone(const ProfileReport& current, const ProfileReport& baseline, const ReportDiff& diff)
{
    ProfileReport shown;
    FillTableReportWithGone(shown, current, baseline, diff);
    return shown;
}

// shown must be a different object from current and baseline, as its rows are overwritten while
// theirs are still read.
void FillTableReportWithGone(ProfileReport& shown, const ProfileReport& current, const ProfileReport& baseline,
                             const ReportDiff& diff)
{
    // Everything but the rows, then the rows, each assigned over the row
    // already there so that its name keeps its buffer.
    shown.profileTicks = current.profileTicks;
    shown.averagePace = current.averagePace;
    shown.preamble = current.preamble;
    shown.source = current.source;
    shown.capturedAt = current.capturedAt;
    shown.totalAgentTime = current.totalAgentTime;

    const std::vector<ClassifierStats>& now = current.classifiers;
    std::vector<ClassifierStats>& rows = shown.classifiers;
    std::size_t gone = 0;
    for (const ClassifierChange& change : diff.changes) {
        gone += change.kind == ChangeKind::Gone ? 1u : 0u;
    }
    const std::size_t total = now.size() + gone;
    // Room for the total is made up front, so the insertions below don't reallocate. Clearing
    // first spares reserve from moving old rows, at the price of their name buffers.
    if (rows.capacity() < total) {
        rows.clear();
        rows.reserve(total);
    } else if (rows.size() > total) {
        rows.resize(total);
    }
    // With room enough, 5 old rows, 7 current and 1 gone: 5 are assigned over, 2 inserted here and
    // 1 appended below. With 3 current instead, the old rows were cut to 4 and the last is reused
    // for the gone one.
    const std::size_t kept = std::min(rows.size(), now.size());
    std::copy(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(kept), rows.begin());
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(kept), now.begin() + static_cast<std::ptrdiff_t>(kept),
                now.end());

    // A gone classifier's row: its name, no time, no updates, no agents left.
    std::size_t at = now.size();
    for (const ClassifierChange& change : diff.changes) {
        if (change.kind != ChangeKind::Gone) {
            continue;
        }
        // The index refers to the baseline that diff was made from; passing another report would
        // pick wrong rows or run past its end.
        const ClassifierStats& was = baseline.classifiers[static_cast<std::size_t>(change.baselineRow)];
        if (at == rows.size()) {
            rows.emplace_back();
        }
        ClassifierStats& row = rows[at++];
        // The name is moved out before the row is reset, then assigned and moved back, so a buffer
        // that is large enough serves again.
        std::string name = std::move(row.name);
        row = ClassifierStats{};
        row.classifier = was.classifier;
        row.worldCount = 0;
        name = was.name;
        row.name = std::move(name);
    }
    rows.resize(at);
}

}  // namespace Orvanta
