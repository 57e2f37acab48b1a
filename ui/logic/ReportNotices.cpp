/*
 * Words the errors and warnings met in reading a file. Clipped bounds each quoted message and
 * listedProblemCount the number of lines, while AndMore counts what was left out, so the lists
 * stay short however many problems there are. The CsvReadErrorSummary that takes a parse result
 * unpacks it for the other one.
 */
#include "ui/logic/ReportNotices.h"

#include <algorithm>

namespace Orvanta {

namespace {

std::string Clipped(const std::string& text)
{
    if (text.size() <= listedLineLength) {
        return text;
    }
    // Cut at a character boundary of the UTF-8 text.
    std::size_t end = listedLineLength;
    // Bytes of the form 10xxxxxx continue a character. When the cut would fall on one, end moves
    // back to that character's first byte, and the whole character is dropped: a cut before the
    // third byte of three moves back by two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "...";
}

std::string AndMore(std::size_t count)
{
    return count == 0 ? std::string() : "and " + std::to_string(count) + " more\n";
}

}  // namespace

std::string CsvReadErrorSummary(const std::string& file, const std::vector<ReportParseError>& errors,
                                std::size_t notListed)
{
    std::string message = "Couldn't read the Orvanta CSV \"" + file + "\".\n\n";
    const std::size_t listed = std::min(errors.size(), listedProblemCount);
    for (std::size_t index = 0; index < listed; ++index) {
        const ReportParseError& error = errors[index];
        if (error.line >= 1) {
            message += "Line " + std::to_string(error.line) + ": " + Clipped(error.message) + "\n";
        } else {
            message += Clipped(error.message) + "\n";
        }
    }
    // Adds the errors held but not listed to those only counted: 20 listed of 25, with 7 not held,
    // ends in "and 12 more".
    return message + AndMore(errors.size() - listed + notListed);
}

std::string CsvReadErrorSummary(const std::string& file, const ReportParseResult& result)
{
    // Anything not above 0 is passed as 0, since a negative number cast to size_t would turn huge.
    return CsvReadErrorSummary(file, result.errors,
                               result.moreErrors > 0 ? static_cast<std::size_t>(result.moreErrors) : 0);
}

std::string LoadWarningsNote(std::size_t warningCount)
{
    if (warningCount == 0) {
        return {};
    }
    return warningCount == 1 ? " - 1 warning" : " - " + std::to_string(warningCount) + " warnings";
}

std::string LoadWarningsSummary(const std::vector<std::string>& warnings)
{
    // A single warning is quoted in the summary itself; several are only counted here, and
    // LoadWarningsDetails lists them.
    if (warnings.size() == 1) {
        return "The file was read, with 1 warning: " + Clipped(warnings.front());
    }
    return "The file was read, with " + std::to_string(warnings.size()) + " warnings.";
}

std::string LoadWarningsDetails(const std::vector<std::string>& warnings)
{
    std::string details;
    const std::size_t listed = std::min(warnings.size(), listedProblemCount);
    for (std::size_t index = 0; index < listed; ++index) {
        details += Clipped(warnings[index]) + "\n";
    }
    return details + AndMore(warnings.size() - listed);
}

}  // namespace Orvanta
