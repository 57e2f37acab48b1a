#include "ui/logic/FrameTexts.h"

#include "views/logic/TextDirection.h"

#include <array>
#include <cmath>
#include <charconv>

namespace Orvanta {

std::string CsvReadErrorMessage(const std::vector<ReportParseError>& errors)
{
    std::string message = "Couldn't read the Orvanta CSV.\n";
    for (const ReportParseError& error : errors) {
        if (error.line >= 1) {
            message += "  line ";
            message += std::to_string(error.line);
            message += ": ";
            message += error.message;
            message += "\n";
        } else {
            message += error.message;
            message += "\n";
        }
    }
    return message;
}

std::string PaceStatusText(double averagePace)
{
    // Formatted independently of the user's locale, like the report files.
    // Room for the largest double in fixed notation.
    std::array<char, 512> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), averagePace, std::chars_format::fixed, 3);
    std::string text = "PACE ";
    if (!std::isfinite(averagePace)) {
        // A capture over no profiled ticks has none.
        return text + "N/A";
    }
    if (result.ec == std::errc()) {
        text.append(digits.data(), result.ptr);
    } else {
        text += "?";
    }
    text += "x";
    return text;
}

std::string BaselineName(const std::string& source, const std::string& captureClock)
{
    const std::string name = source.empty() ? std::string("the report on display") : source;
    if (captureClock.empty()) {
        return name;
    }
    return Isolated(name) + " (" + captureClock + ")";
}

}  // namespace Orvanta
