#pragma once

#include "report/ProfileReport.h"

#include <string>

namespace Orvanta {

// The summary's plain words on a report: how fast the world runs, from its
// PACE, and how few classifiers take most of the agent time. UTF-8.
struct SummaryVerdict {
    std::string speed;          // "The world runs slower than normal, at about 68 % of its speed."
    std::string concentration;  // "3 classifiers take 80 % of the agent time."; empty without rows
};

// PACE p is the time the engine needs per tick over the time a tick has at
// the game's speed:
//   below 0.95   full speed, with about (1 - p) of each tick to spare
//   0.95 - 1.05  about normal speed, no time to spare
//   above 1.05   slower than normal, at about 1 / p of normal speed
//   not a positive number: not known
// The concentration names the fewest classifiers (largest time per tick
// first) that together take at least 80 % of the rows' agent time.
SummaryVerdict ComputeSummaryVerdict(const ProfileReport& report);

// The tooltip of the verdict: how PACE reads.
inline constexpr const char* summaryVerdictTooltip =
    "At 1.00x the engine uses all the time a tick has at the current game speed. Above it the engine can't keep up "
    "and the world slows down: at 1.47x it runs at about 68 % of normal speed. Below it the engine keeps up, with "
    "time to spare.";

}  // namespace Orvanta
