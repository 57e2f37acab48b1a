#pragma once

#include "report/Classifier.h"
#include "report/KillEligibility.h"

#include <cstdint>
#include <string>

namespace Orvanta {

// The refusal texts of the kill commands.
inline constexpr const char* kKillNotEligibleText =
    "Kill actions are disabled for creatures, the mouse pointer, and wildcard classifiers.";
inline constexpr const char* kKillPercentageRangeText = "Enter a percentage from 1 to 100.";

// The script that deletes every eligible agent of the classifier and writes "done".
std::string BuildKillAllScript(const Classifier& classifier);

// The script that deletes a random percentage of the eligible agents of the
// classifier and writes the number deleted followed by " killed".
std::string BuildKillPercentageScript(const Classifier& classifier, std::uint32_t percentage);

// The script that deletes every eligible agent of the classifier as Kill All
// does, counting them: it writes the number deleted followed by " killed".
std::string BuildCountedKillAllScript(const Classifier& classifier);

}  // namespace Orvanta
