#pragma once

#include "report/Classifier.h"

#include <string>

// Whether the kill entries of the table's context menu are offered for a
// classifier: all three numbers above 0, not a creature (family 4) and not the
// pointer (2 1 1). The kill actions check the same rule again.
bool IsKillEligible(const Classifier& classifier);

// The filter text that "Show only this family" puts in the filter box: the
// family number followed by one blank.
std::string FamilyFilterText(const Classifier& classifier);
