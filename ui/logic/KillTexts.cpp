#include "ui/logic/KillTexts.h"

namespace Orvanta {

std::string KillTitle(bool withPercentage)
{
    return withPercentage ? "Kill Percentage" : "Kill All";
}

std::string KillAllQuestion(const std::string& key, const std::string& game)
{
    return "Are you sure you want to delete all agents matching " + key + " from " + game + "?";
}

std::string KillPercentageQuestion(const std::string& key, const std::string& game)
{
    return "Delete a random selection of agents matching " + key + " from " + game + ".";
}

std::string KillDoneText(const std::string& key, std::optional<std::int32_t> deleted, const std::string& game)
{
    std::string text = KillSuccessText(key, deleted);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " in " + game + ".";
}

}  // namespace Orvanta
