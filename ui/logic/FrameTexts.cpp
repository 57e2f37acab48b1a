/*
 * Builds texts for the main window from plain values and returns them as new strings, with no
 * state shared between the functions. The length of the file list is bounded, and the PACE text is
 * the same in every locale.
 */
#include "ui/logic/FrameTexts.h"

#include "ui/logic/ReportNotices.h"
#include "views/logic/TextDirection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>

namespace Orvanta {

std::string ReplaceHistoryFilesQuestion(const std::vector<std::string>& taken, const std::string& folder)
{
    if (taken.size() == 1) {
        return "\"" + taken.front() + "\" is already in " + folder + ".\n\nReplace it?";
    }
    std::string question = std::to_string(taken.size()) + " files of this history are already in " + folder + ":\n\n";
    // With 23 files and a limit of twenty, 20 names are listed and the line after them says "and 3
    // more".
    const std::size_t listed = std::min(taken.size(), listedProblemCount);
    for (std::size_t index = 0; index < listed; ++index) {
        question += taken[index] + "\n";
    }
    if (listed < taken.size()) {
        question += "and " + std::to_string(taken.size() - listed) + " more\n";
    }
    return question + "\nReplace them?";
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
    // to_chars writes no terminating zero, so the end of the digits is result.ptr: 1.5 gives "PACE
    // 1.500x".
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
    // Without a time nothing follows the name, so it needs no isolation.
    if (captureClock.empty()) {
        return name;
    }
    return Isolated(name) + " (" + captureClock + ")";
}

}  // namespace Orvanta
