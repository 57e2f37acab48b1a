#pragma once

#include "report/Classifier.h"

#include <cstdint>
#include <optional>
#include <string>

// The main window's texts around the kill actions, built without the toolkit.
// All texts are UTF-8; key is the classifier's key text ("2 15 1000").

// The caption of the question and of the error box: "Kill Percentage" when a
// percentage is given, else "Kill All".
std::string KillTitle(bool withPercentage);

// "Are you sure you want to delete all agents matching <key> from the running game?"
std::string KillAllQuestion(const std::string& key);
// "Delete a random selection of agents matching <key> from the running game."
std::string KillPercentageQuestion(const std::string& key);

// "Couldn't delete objects matching <key>." and, when the command's message
// is not empty, a blank line and the message.
std::string KillFailureMessage(const std::string& key, const std::string& commandMessage);

// "Kill All completed for <key>." without a count, or
// "Deleted <n> matching agents for <key>." with the number deleted.
std::string KillSuccessText(const std::string& key, std::optional<std::int32_t> deleted);
