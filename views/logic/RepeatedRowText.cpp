/*
 * Words the notice for a row that stands for several engine rows; both functions give an empty
 * string for counts of one or less, zero and negative included.
 */
#include "views/logic/RepeatedRowText.h"

namespace Orvanta {

std::string RepeatedRowMarker(std::int32_t engineRows)
{
    if (engineRows <= 1) {
        return {};
    }
    return "listed " + std::to_string(engineRows) + " times";
}

std::string RepeatedRowNote(const Classifier& classifier, std::int32_t engineRows)
{
    if (engineRows <= 1) {
        return {};
    }
    const std::string times = std::to_string(engineRows) + " times";
    // Begins with a space because it follows the full stop of either sentence below.
    const std::string together = " This row shows them together: their updates and times added up.";
    if (IsWildcard(classifier)) {
        return "The engine listed " + classifier.ToString() + " " + times +
               ", once for each of its agents, as it does for a classifier with a 0 in it." + together;
    }
    return "The report listed " + classifier.ToString() + " " + times + "." + together;
}

}  // namespace Orvanta
