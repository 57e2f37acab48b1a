#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A strict weak order even when values are not numbers: NaN goes last, so a
// hand-made file with "nan" in it cannot upset the sort.
bool RanksBefore(const ClassifierStats* a, const ClassifierStats* b)
{
    const bool aNan = std::isnan(a->timePerTick);
    const bool bNan = std::isnan(b->timePerTick);
    if (aNan || bNan) {
        return !aNan && bNan;
    }
    return a->timePerTick > b->timePerTick;
}

}  // namespace

std::vector<const ClassifierStats*> RankByTimePerTick(const std::vector<ClassifierStats>& rows)
{
    std::vector<const ClassifierStats*> ranked;
    ranked.reserve(rows.size());
    for (const ClassifierStats& row : rows) {
        ranked.push_back(&row);
    }
    return RankByTimePerTick(std::move(ranked));
}

std::vector<const ClassifierStats*> RankByTimePerTick(std::vector<const ClassifierStats*> rows)
{
    std::stable_sort(rows.begin(), rows.end(), RanksBefore);
    return rows;
}

std::string KeyAndNameLabel(const ClassifierStats& row)
{
    std::string label = row.classifier.ToString();
    const std::string& name = ClassifierDisplayName(row);
    if (!name.empty()) {
        label += "  ";
        label += name;
    }
    return label;
}

std::string NameOrKeyLabel(const ClassifierStats& row)
{
    const std::string& name = ClassifierDisplayName(row);
    return name.empty() ? row.classifier.ToString() : name;
}
