#include "ui/logic/KillTexts.h"

std::string KillTitle(bool withPercentage)
{
    return withPercentage ? "Kill Percentage" : "Kill All";
}

std::string KillAllQuestion(const std::string& key)
{
    return "Are you sure you want to delete all agents matching " + key + " from the running game?";
}

std::string KillPercentageQuestion(const std::string& key)
{
    return "Delete a random selection of agents matching " + key + " from the running game.";
}

std::string KillFailureMessage(const std::string& key, const std::string& commandMessage)
{
    std::string text = "Couldn't delete objects matching " + key + ".";
    if (!commandMessage.empty()) {
        text += "\n\n";
        text += commandMessage;
    }
    return text;
}

std::string KillSuccessText(const std::string& key, std::optional<std::int32_t> deleted)
{
    if (!deleted) {
        return "Kill All completed for " + key + ".";
    }
    return "Deleted " + std::to_string(*deleted) + " matching agents for " + key + ".";
}
