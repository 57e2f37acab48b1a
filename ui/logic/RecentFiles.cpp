#include "ui/logic/RecentFiles.h"

namespace Orvanta {

std::string RecentFileMenuLabel(std::size_t index, const std::string& pathUtf8)
{
    std::string label;
    const std::string number = std::to_string(index + 1);
    // The mnemonic is the last digit: 1 to 9, then 0 for the tenth.
    label = number.substr(0, number.size() - 1) + "&" + number.back() + " ";
    for (const char c : pathUtf8) {
        if (c == '&') {
            label += '&';
        }
        label += c;
    }
    return label;
}

std::string RecentFileMissingMessage(const std::string& pathUtf8)
{
    return "\"" + pathUtf8 + "\" no longer exists. It has been removed from the recent files.";
}

}  // namespace Orvanta
