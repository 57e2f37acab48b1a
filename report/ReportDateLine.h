#pragma once

#include "report/ProfileReport.h"

#include <optional>
#include <string_view>

namespace Orvanta {

// The date at the start of a report's date line (its second line), which the
// engine writes as its local time, then " - " and the user name (left out
// with its dash when the engine had none), then " - " and the engine's
// version. Two forms of the date are read:
//   "Mon Jan  4 12:21:15 2027"   the C runtime's asctime (day padded to two)
//   "2027-01-04 12:21:15"        the numeric form
// The date must end the line or be followed by " - ". Nothing is read from a
// line that holds neither form or names a day or time that doesn't exist;
// the time is taken as local time.
std::optional<CaptureTime> ParseReportDateLine(std::string_view line);

}  // namespace Orvanta
