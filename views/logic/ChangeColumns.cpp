#include "views/logic/ChangeColumns.h"

#include "report/ReportDiffText.h"

const std::array<ChangeColumnSpec, changeColumnCount>& ChangeColumnSpecs()
{
    static const std::array<ChangeColumnSpec, changeColumnCount> specs = {{
        {"Change per tick", 115,
         "Change in time per tick since the baseline. A classifier new since the baseline counts from 0.",
         ChangeColumn::TimePerTick},
        {"Change %", 90,
         "Change in time per tick as a percentage of the baseline's. \"new\" marks a classifier the baseline "
         "didn't have.",
         ChangeColumn::TimePerTickPercent},
        {"Agent count change", 130, "Change in the number of agents of this classifier in the world.",
         ChangeColumn::AgentCount},
        {"Agent work change", 125, "Change in this classifier's share of all measured agent work, in points.",
         ChangeColumn::AgentWorkShare},
    }};
    return specs;
}

void TableChanges::Set(const ProfileReport& baseline, const ProfileReport& current)
{
    diff = DiffReports(baseline, current);
    currentRows = current.classifiers.size();
    active = true;
}

void TableChanges::Clear()
{
    diff = ReportDiff();
    currentRows = 0;
    active = false;
}

const ClassifierChange* TableChanges::ForRow(std::size_t currentRow) const
{
    // The comparison lists the current report's rows first, in its order.
    if (!active || currentRow >= currentRows) {
        return nullptr;
    }
    return &diff.changes[currentRow];
}

std::string TableChanges::CellText(std::size_t currentRow, int changeColumn) const
{
    const ClassifierChange* change = ForRow(currentRow);
    if (change == nullptr || changeColumn < 0 || changeColumn >= changeColumnCount) {
        return {};
    }
    switch (ChangeColumnSpecs()[static_cast<std::size_t>(changeColumn)].column) {
    case ChangeColumn::TimePerTick:
        return TimeChangeText(*change);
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
    return ChangeSortKey(*change, ChangeColumnSpecs()[static_cast<std::size_t>(changeColumn)].column);
}

std::vector<ClassifierChange> TableChanges::Gone() const
{
    if (!active) {
        return {};
    }
    return std::vector<ClassifierChange>(diff.changes.begin() + static_cast<std::ptrdiff_t>(currentRows),
                                         diff.changes.end());
}
