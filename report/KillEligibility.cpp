/*
 * Decides by early rejection: a classifier that fails one test is refused without reaching the
 * later ones.
 */
#include "report/KillEligibility.h"

#include "report/RepeatedRows.h"

namespace Orvanta {

bool IsKillEligible(const Classifier& classifier)
{
    if (classifier.family <= 0 || classifier.genus <= 0 || classifier.species <= 0) {
        return false;
    }
    // The zeros this range check allows were refused above.
    if (!IsWithinEngineRanges(classifier)) {
        return false;
    }
    if (classifier.family == 4) {
        return false;
    }
    return !(classifier.family == 2 && classifier.genus == 1 && classifier.species == 1);
}

}  // namespace Orvanta
