#pragma once

// Reading the values of the commands' options.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace Orvanta::Cli {

// The word after args[i] into target, moving i onto it; false (nothing
// changed) when args[i] is the last word.
inline bool TakeOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string& target)
{
    if (i + 1 >= args.size()) {
        return false;
    }
    target = args[++i];
    return true;
}

// True when the whole text is a decimal number that fits value (a leading
// '-' allowed; no blanks, no '+', nothing after the digits).
inline bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace Orvanta::Cli
