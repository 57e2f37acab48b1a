#pragma once

#include "report/ProfileReport.h"

#include <optional>
#include <string>

namespace Orvanta {

// Whether the row's figures leave out agents that died during the capture, or
// count agents born during it only from their birth.
bool RowIsIncomplete(const ClassifierStats& row);

// The time per tick (base ticks) the row's agents that died during the capture
// would have added, had they lived: each update costing what the row's
// updates cost, at the rate its agents updated, for half the capture (deaths
// spread evenly over it). Nothing where no honest estimate can be made: no
// deaths, no updates to go by, or no agent left to measure the rate on.
std::optional<double> EstimatedMissingTime(const ClassifierStats& row);

// The hover card's and the table's sentence for an incomplete row, empty for
// a complete one: "31 of its agents died during the capture: their time isn't
// in this report. 12 were born during it and count only from their birth."
std::string TurnoverText(const ClassifierStats& row);

// What the summary says of the whole report, empty when no row is
// incomplete: "Agents died during the capture in 3 classifiers: about 4.1 %
// of the world's agent time may be missing from this report."
std::string MissingTimeSummary(const ProfileReport& report);

}  // namespace Orvanta
