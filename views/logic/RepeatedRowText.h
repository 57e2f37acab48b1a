#pragma once

#include "report/Classifier.h"

#include <cstdint>
#include <string>

namespace Orvanta {

// What the views say about a row that combines several rows the engine
// listed for one classifier (ClassifierStats::engineRows, TableRow::engineRows
// above 1); both are empty for an ordinary row.

// A short marker to put after the row's name or classifier: "listed 3 times".
std::string RepeatedRowMarker(std::int32_t engineRows);

// The row's note for its hover card or tooltip, in full sentences.
std::string RepeatedRowNote(const Classifier& classifier, std::int32_t engineRows);

}  // namespace Orvanta
