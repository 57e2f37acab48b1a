#pragma once

#include "diagnosis/Findings.h"
#include "diagnosis/RunStatistics.h"

#include <cstddef>
#include <string>
#include <vector>

// The findings as plain text for a terminal, and the words of their parts
// that any view shows.

namespace Orvanta {

// "certain", "likely", "uncertain".
const char* CertaintyText(Certainty certainty);

// What an action does, as a short instruction: "Show its scripts".
const char* FindingActionText(FindingAction action);

// One block per finding, numbered, most costly first as given, separated by
// blank lines and wrapped at 78 characters:
//
//   1. Bee (2 15 1000) takes most of the agents' time
//      Its agents took 64.0% of the time spent on agents: ...
//      How sure: certain. Measured, and far above half: ...
//      What you can do: show its scripts; pause its agents; kill its agents.
//
// Without findings one line says that nothing stands out.
std::string FormatFindingsText(const std::vector<Finding>& findings);

// The runs' figures per classifier, for several runs: median and spread of
// the time per tick (in % of the tick budget), the range, and in how many runs
// it was listed; the costliest first, at most `top` rows (0 for all).
std::string FormatRunStatisticsText(const RunStatistics& runs, std::size_t top);

}  // namespace Orvanta
