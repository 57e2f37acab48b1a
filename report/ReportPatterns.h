#pragma once

#include <optional>
#include <string_view>

namespace Orvanta {

// Hand-written matchers for the three line patterns of the report text. Each
// matches the whole text (anchored at both ends) exactly as its ECMAScript
// regular expression would, with \s as the report's white space; on a match it
// returns true and fills in the captured groups as views into the text. Written
// out by hand they run in one pass, use no stack in proportion to the input, and
// keep no state.
//
// In the patterns below, TICKS, PACE and TOTAL stand for the alternatives of
// that label in every edition and form (ReportLabels::AcceptedForms), and
// NUMBER for ([-+0-9.eE]+|NONFINITE), where NONFINITE is a sign and one of the
// forms a row's real field takes for values that aren't finite:
//   [-+]?(?:1\.#(?:IND|INF|QNAN|SNAN)0*|inf(?:inity)?|nan(?:\([0-9A-Za-z_]*\))?)
// with the letters of inf, infinity and nan in either case.
namespace ReportPatterns {

// ^\s*TICKS:\s*([0-9]+)\s+PACE:\s*NUMBER\s*$
struct HeaderMatch {
    std::string_view ticks;  // group 1
    std::string_view pace;   // group 2
};
bool MatchHeader(std::string_view line, HeaderMatch& match);

// ^\s*([0-9]+)\s+([0-9]+)\s+([0-9]+)(?:\s*\((.*)\))?\s*$
struct ClassifierMatch {
    std::string_view family;               // group 1
    std::string_view genus;                // group 2
    std::string_view species;              // group 3
    std::optional<std::string_view> name;  // group 4, when it took part
};
bool MatchClassifier(std::string_view text, ClassifierMatch& match);

// ^\s*TOTAL:\s*NUMBER\s*$
// The number is group 1.
bool MatchFooter(std::string_view line, std::string_view& number);

// For a trimmed line: true when it begins with the first column label of any
// edition and a comma, as the column line does.
bool StartsColumnLine(std::string_view trimmed);

// For a trimmed line: true when it begins as the footer of any edition does.
bool StartsFooter(std::string_view trimmed);

}  // namespace ReportPatterns

}  // namespace Orvanta
