/*
 * Builds the texts that tell the user how a kill ended.
 */
#include "capture/KillOutcomeTexts.h"

namespace Orvanta {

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
    // Only a missing count gives this text; a count of 0 still reads "Deleted 0 matching agents".
    if (!deleted) {
        return "Kill All completed for " + key + ".";
    }
    return "Deleted " + std::to_string(*deleted) + " matching agents for " + key + ".";
}

}  // namespace Orvanta
