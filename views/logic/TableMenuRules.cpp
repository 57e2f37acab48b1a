/*
 * Passes a classifier's family to FormatText and returns the result.
 */
#include "views/logic/TableMenuRules.h"

#include "views/logic/TableFormat.h"

std::string FamilyFilterText(const Classifier& classifier)
{
    return FormatText("%d ", classifier.family);
}
