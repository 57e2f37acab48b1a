/*
 * Orders report rows by time per tick and builds their labels. The full sort and the short list
 * both use RanksBefore, which is what keeps their orders equal. The results are pointers into the
 * caller's vector, which must outlive them and not reallocate.
 */
#include "views/logic/PieRanking.h"

#include "views/logic/TextDirection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvanta {

bool RanksBefore(const ClassifierStats* a, const ClassifierStats* b)
{
    const bool aNan = std::isnan(a->timePerTick);
    const bool bNan = std::isnan(b->timePerTick);
    // Comparisons with NaN are false, which would break the strict ordering that std::sort and
    // std::upper_bound need, so NaN is settled first.
    if (aNan != bNan) {
        return bNan;
    }
    if (!aNan && a->timePerTick != b->timePerTick) {
        return a->timePerTick > b->timePerTick;
    }
    return std::less<const ClassifierStats*>()(a, b);
}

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
    // The order is total (ties go by address), so a plain sort gives the
    // stable order.
    std::sort(rows.begin(), rows.end(), RanksBefore);
    return rows;
}

std::vector<const ClassifierStats*> TopByTimePerTick(const std::vector<ClassifierStats>& rows, std::size_t count,
                                                     const RowFilter& keep, const RowVisitor& leftOut)
{
    // A short list kept in ranking order: a row enters only when it ranks
    // before the list's last, so almost every row costs one comparison.
    std::vector<const ClassifierStats*> top;
    // One extra place holds the row that is inserted before the last is dropped.
    top.reserve(count + 1);
    for (const ClassifierStats& row : rows) {
        if (keep && !keep(row)) {
            continue;
        }
        // A count of 0 is tested first, since back() needs a non-empty list.
        if (top.size() == count && (count == 0 || !RanksBefore(&row, top.back()))) {
            if (leftOut) {
                leftOut(row);
            }
            continue;
        }
        top.insert(std::upper_bound(top.begin(), top.end(), &row, RanksBefore), &row);
        if (top.size() > count) {
            if (leftOut) {
                // A row pushed out later is reported here: with count 2 and times 5, 3, 4, the 4
                // goes in before the 3, which is then left out.
                leftOut(*top.back());
            }
            top.pop_back();
        }
    }
    return top;
}

std::string KeyAndNameLabel(const ClassifierStats& row)
{
    return PrefixAndIsolatedName(row.classifier.ToString(), ClassifierDisplayName(row));
}

std::string NameOrKeyLabel(const ClassifierStats& row)
{
    const std::string& name = ClassifierDisplayName(row);
    return name.empty() ? row.classifier.ToString() : name;
}

}  // namespace Orvanta
