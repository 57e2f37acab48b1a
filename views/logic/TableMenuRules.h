#pragma once

#include "report/Classifier.h"
#include "report/KillEligibility.h"

#include <string>

// The filter text that "Show only this family" puts in the filter box: the
// family number followed by one blank.
std::string FamilyFilterText(const Classifier& classifier);
