#pragma once

#include "capture/KillOutcomeTexts.h"
#include "report/Classifier.h"

#include <cstdint>
#include <optional>
#include <string>

// The main window's texts around the kill actions, built without the toolkit;
// the outcome texts are shared with the command line (KillOutcomeTexts.h).
// All texts are UTF-8; key is the classifier's key text ("2 15 1000").

namespace Orvanta {

// The caption of the question and of the error box: "Kill Percentage" when a
// percentage is given, else "Kill All".
std::string KillTitle(bool withPercentage);

// "Are you sure you want to delete all agents matching <key> from <game>?"
std::string KillAllQuestion(const std::string& key, const std::string& game);
// "Delete a random selection of agents matching <key> from <game>."
std::string KillPercentageQuestion(const std::string& key, const std::string& game);
// The status line after a kill: KillSuccessText, saying in which game:
// "Kill All completed for <key> in <game>."
std::string KillDoneText(const std::string& key, std::optional<std::int32_t> deleted, const std::string& game);

}  // namespace Orvanta
