#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a kill command's outcome says to the user, for the main window and the
// command line alike. All texts are UTF-8; key is the classifier's key text
// ("2 15 1000").

namespace Orvanta {

// "Couldn't delete objects matching <key>." and, when the command's message
// is not empty, a blank line and the message.
std::string KillFailureMessage(const std::string& key, const std::string& commandMessage);

// "Kill All completed for <key>." without a count, or
// "Deleted <n> matching agents for <key>." with the number deleted.
std::string KillSuccessText(const std::string& key, std::optional<std::int32_t> deleted);

}  // namespace Orvanta
