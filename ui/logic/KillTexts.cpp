#include "ui/logic/KillTexts.h"

namespace Orvanta {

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

}  // namespace Orvanta
