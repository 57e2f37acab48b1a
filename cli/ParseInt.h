#pragma once

// Whole-argument integer parsing for the commands' options.

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace OrvantaCli {

// True when the whole text is a decimal number that fits value (a leading
// '-' allowed; no blanks, no '+', nothing after the digits).
inline bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace OrvantaCli
