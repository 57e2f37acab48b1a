#pragma once

#include "report/ReportDiff.h"

#include <string>

// The texts of a change's figures, as the table's change columns and the
// command line show them. A figure that can't be known reads "N/A".

namespace Orvanta {

// printf-style formatting of a figure into a text (the classic "C" form of
// numbers as long as the program keeps the C locale, as it does).
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
FormatFigure(const char* format, ...);

// "+0.0123", "-0.05" (3 significant digits), "0" for no change.
std::string TimeChangeText(const ClassifierChange& change);

// "new" and "gone" for classifiers on one side only; "from 0" for one whose
// baseline time was 0; otherwise "+12.3%", "-50.0%", "0.0%".
std::string PercentChangeText(const ClassifierChange& change);

// "+3", "-2", "0".
std::string AgentCountChangeText(const ClassifierChange& change);

// The change in the share of agent work, in percentage points: "+1.25 pts".
std::string AgentWorkShareChangeText(const ClassifierChange& change);

}  // namespace Orvanta
