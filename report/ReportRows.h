#pragma once

#include "report/ProfileReport.h"

#include <cstddef>
#include <string_view>

namespace Orvanta {

// The quick road through a report row: one forward pass for a row of the usual
// form ("2 15 1000 (Lift, north), 1200, 1, 0.0005, 0.0005": plain digits for
// the classifier and the updates, decimal reals), giving exactly what the full
// reading of the row gives. Anything else (signs before reals, the Windows
// runtime's forms, numbers that may not fit, odd white space in a name) is left
// to the full reading, which also makes the messages.
namespace ReportRows {

// Reads the row whose last four commas are at commas[3] < ... < commas[0]
// (commas[0] the last). True, with every field of row filled in and its world
// count left as it was, when the row has the usual form; false, with row
// partly filled, when the full reading must decide.
bool ReadUsualRow(std::string_view line, const std::size_t* commas, ClassifierStats& row);

}  // namespace ReportRows

}  // namespace Orvanta
