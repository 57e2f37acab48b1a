/*
 * Writes a classifier's three numbers as text and tests them for a 0, reading its fields without
 * changing them.
 */
#include "report/Classifier.h"

namespace Orvanta {

std::string Classifier::ToString() const
{
    std::string text = std::to_string(family);
    text += ' ';
    text += std::to_string(genus);
    text += ' ';
    text += std::to_string(species);
    return text;
}

bool IsWildcard(const Classifier& classifier)
{
    return classifier.family == 0 || classifier.genus == 0 || classifier.species == 0;
}

}  // namespace Orvanta
