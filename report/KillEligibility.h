#pragma once

#include "report/Classifier.h"

namespace Orvanta {

// True when agents of the classifier may be deleted from the running world:
// every number above 0 (no wildcard, nothing negative) and within the
// engine's ranges (family and genus up to 255, species up to 65535: the
// engine keeps them in 8 and 16 bits), family not 4 (the creatures) and not
// 2 1 1 (the mouse pointer). Anything that changes the world by classifier
// goes by this rule. The table offers its kill
// entries by this rule, and the kill commands check it again before sending.
bool IsKillEligible(const Classifier& classifier);

}  // namespace Orvanta
