#include "cli/ClassifierWords.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>

namespace Orvanta::Cli {

namespace {

// True when the whole text is a decimal number that fits value (a leading
// '-' allowed; no blanks, no '+', nothing after the digits).
bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool ParseClassifierWords(const std::vector<std::string>& words, Classifier& classifier)
{
    std::vector<std::string> numbers;
    for (const std::string& word : words) {
        std::istringstream split(word);
        std::string number;
        while (split >> number) {
            numbers.push_back(number);
        }
    }
    return numbers.size() == 3 && ParseInt(numbers[0], classifier.family) && ParseInt(numbers[1], classifier.genus) &&
           ParseInt(numbers[2], classifier.species);
}

}  // namespace Orvanta::Cli
