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

// What a kill question names: the classifier, its name in the report (may be
// empty), the game it goes to and how many agents of it the report counted
// (none when the report doesn't say).
struct KillSubject {
    std::string key;
    std::string name;
    std::string game;
    std::optional<std::int32_t> agents;
};

// The caption of the question and of the error box: "Kill Percentage" when a
// percentage is given, else "Kill All".
std::string KillTitle(bool withPercentage);

// "Are you sure you want to delete all agents matching <key> (<name>) from
// <game>?", then how many agents that is, that it can't be undone, and the
// reversible fixes to try first.
std::string KillAllQuestion(const KillSubject& subject);
// "Delete a random selection of agents matching <key> (<name>) from <game>.",
// then the same paragraphs.
std::string KillPercentageQuestion(const KillSubject& subject);
// The status line after a kill: KillSuccessText, saying in which game:
// "Deleted 6 matching agents for <key> in <game>."
std::string KillDoneText(const std::string& key, std::optional<std::int32_t> deleted, const std::string& game);

}  // namespace Orvanta
