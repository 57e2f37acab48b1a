#pragma once

// Small builders for report texts in the tests.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvanta {

namespace ReportTestText {

inline constexpr std::string_view kHeader = "Profile ticks: 1200 Average PACE: 0.97 ";
inline constexpr std::string_view kColumns = "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents";
inline constexpr std::string_view kFooter = "Total average time spent on agent updates: 0.0008 ";

// The lines joined with line feeds, each line ended by one.
inline std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// A text of the usual layout: the header (line 1), a blank line, the column
// headers (line 3), the given rows from line 4 on, then whatever follows.
inline std::string Report(std::initializer_list<std::string_view> rowsAndAfter)
{
    std::string text = Lines({kHeader, "", kColumns});
    for (std::string_view line : rowsAndAfter) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace ReportTestText

}  // namespace Orvanta
