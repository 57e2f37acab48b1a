#pragma once

#include <optional>
#include <string_view>

// Hand-written matchers for the three line patterns of the report text. Each
// matches the whole text (anchored at both ends) exactly as its ECMAScript
// regular expression would, with \s as the report's white space; on a match it
// returns true and fills in the captured groups as views into the text. Written out by hand they run in one
// pass, use no stack in proportion to the input, and keep no state.
namespace ReportPatterns {

// ^\s*Profile ticks:\s*([0-9]+)\s+Average PACE:\s*([-+0-9.eE]+)\s*$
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

// ^\s*Total average time spent on agent updates:\s*([-+0-9.eE]+)\s*$
// The number is group 1.
bool MatchFooter(std::string_view line, std::string_view& number);

}  // namespace ReportPatterns
