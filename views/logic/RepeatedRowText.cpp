#include "views/logic/RepeatedRowText.h"

namespace Orvanta {

std::string RepeatedRowMarker(const ClassifierStats& row)
{
    if (row.engineRows <= 1) {
        return {};
    }
    return "listed " + std::to_string(row.engineRows) + " times";
}

std::string RepeatedRowNote(const ClassifierStats& row)
{
    if (row.engineRows <= 1) {
        return {};
    }
    const std::string times = std::to_string(row.engineRows) + " times";
    const std::string together = " This row shows them together: their updates and times added up.";
    if (IsWildcard(row.classifier)) {
        return "The engine listed " + row.classifier.ToString() + " " + times +
               ", once for each of its agents, as it does for a classifier with a 0 in it." + together;
    }
    return "The report listed " + row.classifier.ToString() + " " + times + "." + together;
}

}  // namespace Orvanta
