#pragma once

#include "report/ProfileReport.h"

#include <string>

namespace Orvanta {

// What the views say about a row that combines several rows the engine
// listed for one classifier (ClassifierStats::engineRows above 1); both are
// empty for an ordinary row.

// A short marker to put after the row's name or classifier: "listed 3 times".
std::string RepeatedRowMarker(const ClassifierStats& row);

// The row's note for its hover card or tooltip, in full sentences.
std::string RepeatedRowNote(const ClassifierStats& row);

}  // namespace Orvanta
