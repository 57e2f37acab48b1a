#pragma once

#include "report/Classifier.h"

namespace Orvanta {

// True when agents of the classifier may be deleted from the running world:
// every number above 0 (no wildcard, nothing negative), family not 4 (the
// creatures) and not 2 1 1 (the mouse pointer). The table offers its kill
// entries by this rule, and the kill commands check it again before sending.
bool IsKillEligible(const Classifier& classifier);

}  // namespace Orvanta
